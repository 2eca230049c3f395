// The sign-in calendar on the real farm with the virtual clock: what a new player sees, taking the
// days in order across calendar days and restarts, the refusals, a clock put back, the seventh
// day's dog, and rewards that are not coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save_manager.h"
#include "game/core/ui_red_dot.h"
#include "game/events/global_event.h"
#include "game/panels/reward_panel_fixture.h"
#include "game/panels/ui_sign.h"
#include "game/panels/ui_sign_item.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

namespace {
// Expected for a tap on a day below signDayRecord, that is, one already taken.
constexpr const char* kRepeat = "亲!，不可以重复签到哟！";
// Expected for a day not yet taken that is out of order or comes too early.
constexpr const char* kNotNow = "亲!，请注意签到时间！";
}  // namespace

// Opens the sign-in window from its HUD button and taps day items directly by their transform.
// Days are indexed from 0 while signDayRecord counts the days taken, so the record is also the
// index of the next day due.
class SignTest : public RewardPanelTest {
 protected:
  UISign* OpenSign() {
    hud()->OnBtnClick(engine::GameObject::Find("signRoot")->transform());
    world.Advance(0.6f);
    // OpenWindow looks an open window up and does not open one; it gives nullptr once the window
    // has closed. The click above does the opening, and the wait lets the animation finish.
    return OpenWindow<UISign>();
  }
  static void CloseSign(UISign* sign, engine::TestWorld& world) {
    sign->OnBtnClick(Named(sign->transform(), "btnClose"));
    world.Advance(0.6f);
  }
  // A null object counts as inactive, and activeSelf does not look at the parents.
  static bool Active(engine::GameObject* go) { return go && go->activeSelf(); }
};

TEST_F(SignTest, ANewPlayerSeesSevenDaysWithTheMaskAndMarkerOnDayOneOnly) {
  Boot();
  HoldEvents();
  UISign* sign = OpenSign();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(Ctrl().dialogNums, 1);
  const char* captions[] = {"第一天", "第二天", "第三天", "第四天", "第五天", "第六天", "第七天"};
  for (int day = 0; day < 7; ++day) {
    UISignItem* item = sign->Item(day);
    ASSERT_NE(item, nullptr) << day;
    EXPECT_EQ(item->day, day);
    EXPECT_EQ(item->txtDay->text(), captions[day]);
    EXPECT_EQ(item->strRewardItem, "coin");
    // The window shows only the number, so the prefix is put back to compare the whole reward with
    // the config.
    EXPECT_EQ("coin:" + item->txtRewardItemNum->text(), Config().GetSignInfoByDay(day)->reward);
    EXPECT_TRUE(Active(item->txtRewardItemNum->gameObject())) << day;
    // The mask lies on the one day that can be taken now, not on the days still to come.
    EXPECT_EQ(Active(item->imgMask->gameObject()), day == 0) << day;
    EXPECT_EQ(Active(item->goCurDay), day == 0) << day;
    EXPECT_FALSE(Active(item->goGainedTag)) << day;
  }
  CloseSign(sign, world);
  EXPECT_EQ(Ctrl().dialogNums, 0);
  EXPECT_EQ(OpenWindow<UISign>(), nullptr);
}

TEST_F(SignTest, TakingDayOnePaysItsCoinsWithTipFlightBurstAndThenTheBadgeAndDog) {
  Boot();
  HoldEvents();
  UISign* sign = OpenSign();
  ASSERT_NE(sign, nullptr);
  std::vector<std::string> events;
  // Both handlers write into one list, so the order between the two events can be checked and not
  // just that each arrived.
  struct Recorder {
    std::vector<std::string>* events;
    void Coin() { events->push_back("CoinDirty"); }
    void Sign() { events->push_back("RedDot_SignDirty"); }
  } recorder{&events};
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &recorder, &Recorder::Coin);
  GlobalEvent::Addlistener(UIEvenets::RedDot_SignDirty, &recorder, &Recorder::Sign);
  engine::GameObject* badge = engine::GameObject::Find("signRoot")->GetComponent<UIRedDot>()->goRedDot;
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->activeSelf());
  // Balance and reward are read before the tap, because the live balance changes with it.
  const int32_t coins = Data().coin;
  const int32_t reward = sign->Item(0)->rewardItemNum;
  FarmKit::ResetCounters();
  // A kill between the day and its coins: the store still holds neither.
  int hookRuns = 0;
  // The hook runs between the steps of the batched change. Reading the store there tells what a
  // restart at that moment would find: the old day and the old balance.
  App::DataManager().SetBatchStepHook([&](std::string_view) {
    ++hookRuns;
    DataSave stored;
    SaveManager::Instance().Load("GAME", stored);
    EXPECT_EQ(stored.signDayRecord, 0);
    EXPECT_EQ(stored.coin, coins);
  });

  sign->OnBtnClick(sign->Item(0)->transform());
  // The hook captures locals by reference and expects the values from before the tap, so it must
  // not outlive this click.
  App::DataManager().SetBatchStepHook(nullptr);
  // Two changes in the batch leave one gap between them. Without this count, a hook that never ran
  // would let its checks pass unnoticed.
  EXPECT_EQ(hookRuns, 1);
  // The HUD's sign-in badge went out with the announcement.
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(Data().coin, coins + reward);
  EXPECT_EQ(Data().signDayRecord, 1);
  EXPECT_TRUE(App::DataManager().isSigned);
  // The coins are announced before the sign-in, each once.
  EXPECT_EQ(events, (std::vector<std::string>{"CoinDirty", "RedDot_SignDirty"}));
  EXPECT_TRUE(Active(sign->Item(0)->goGainedTag));
  EXPECT_FALSE(Active(sign->Item(0)->imgMask->gameObject()));
  EXPECT_TRUE(sign->psSignedEffect->gameObject()->activeSelf());
  EXPECT_EQ(FarmKit::counters().coinTips, 1);
  // The tip appears with the tap, but the coins take flight later: none yet, six after 0.55 s. The
  // burst has hidden itself by 1.05 s.
  EXPECT_EQ(FarmKit::counters().coinTags, 0);
  world.Advance(0.55f);
  EXPECT_EQ(FarmKit::counters().coinTags, 6);
  world.Advance(0.5f);
  EXPECT_FALSE(sign->psSignedEffect->gameObject()->activeSelf());
  // The stored record holds the day and its coins together.
  DataSave stored;
  SaveManager::Instance().Load("GAME", stored);
  EXPECT_EQ(stored.signDayRecord, 1);
  EXPECT_EQ(stored.coin, coins + reward);
  // The listeners hold the address of a local, so they have to go before it does.
  GlobalEvent::RemoveTarget(&recorder);
}

// One calendar walk: each step happens at a moment (optionally after a restart) and taps a day.
TEST_F(SignTest, OneDayPerCalendarDayInOrderAcrossRestartsSkippedDaysAndAClockPutBack) {
  struct Step {
    const char* label;
    const char* at;  // UTC; Shanghai is 8 hours ahead
    bool restart;
    int tapDay;
    const char* refusal;  // nullptr: the day is taken and paid
    int recordAfter;
  };
  // The steps share one save and run in order, each starting from the record the previous one
  // left. 15:59 UTC is 23:59 in Shanghai and 16:01 is 00:01 of the next day. The two steps at
  // 16:01 differ only in the restart: a running game still refuses day two after midnight, a
  // restarted one grants it.
  const Step steps[] = {
      {"day one", "2026-12-22T08:00:00Z", true, 0, nullptr, 1},
      {"day one again", "2026-12-22T08:00:00Z", false, 0, kRepeat, 1},
      {"day two the same day", "2026-12-22T08:00:00Z", false, 1, kNotNow, 1},
      {"just before local midnight", "2026-12-22T15:59:00Z", true, 1, kNotNow, 1},
      {"past midnight without a restart", "2026-12-22T16:01:00Z", false, 1, kNotNow, 1},
      {"next calendar day after a restart", "2026-12-22T16:01:00Z", true, 1, nullptr, 2},
      {"two days skipped: day four is not next", "2026-12-25T02:00:00Z", true, 3, kNotNow, 2},
      {"two days skipped: day three is", "2026-12-25T02:00:00Z", false, 2, nullptr, 3},
      // A stored midnight more than a day ahead of the clock counts as passed: a clock set forward,
      // signed and set back must not lock the sign-in for as long as it was ahead.
      {"clock put back a week", "2026-12-18T02:00:00Z", true, 3, nullptr, 4},
      {"clock back to the signed day", "2026-12-25T12:00:00Z", true, 3, kRepeat, 4},
      {"a taken day after the clock went back", "2026-12-18T02:00:00Z", true, 2, kRepeat, 4},
      {"the same day again, within a day of its midnight", "2026-12-18T03:00:00Z", true, 4, kNotNow, 4},
      {"the next real day", "2026-12-25T16:30:00Z", true, 4, nullptr, 5},
  };
  int32_t paid = 0;
  for (const Step& s : steps) {
    // Restart without an edit keeps the stored save, so the sign-in record carries over. The other
    // branch only moves the clock under the running game.
    if (s.restart) Restart(s.at);
    else engine::Clock::SetVirtual(Utc(s.at));
    // Without a restart the window is still open from the step before and is used again; after one
    // it has to be opened anew.
    UISign* sign = OpenWindow<UISign>() ? OpenWindow<UISign>() : OpenSign();
    ASSERT_NE(sign, nullptr) << s.label;
    const int32_t coins = Data().coin;
    FarmKit::ResetCounters();
    sign->OnBtnClick(sign->Item(s.tapDay)->transform());
    const int32_t reward = Config().GetSignInfoByDay(s.tapDay) ? sign->Item(s.tapDay)->rewardItemNum : 0;
    if (s.refusal) {
      EXPECT_EQ(FarmKit::counters().lastMsg, s.refusal) << s.label;
      // back() on an empty list is undefined, hence the ASSERT.
      ASSERT_FALSE(FarmKit::counters().sounds.empty());
      EXPECT_EQ(FarmKit::counters().sounds.back(), "unClick") << s.label;
      EXPECT_EQ(Data().coin, coins) << s.label;
    } else {
      EXPECT_EQ(Data().coin, coins + reward) << s.label;
      paid += reward;
    }
    EXPECT_EQ(Data().signDayRecord, s.recordAfter) << s.label;
    // Lets the effects of a paid day end before the next step starts.
    world.Advance(1.1f);
  }
  // Five days, each paid exactly once: 3000 coins over the whole walk, whatever was tapped in
  // between.
  EXPECT_EQ(paid, 200 + 300 + 500 + 800 + 1200);
}

TEST_F(SignTest, TheSeventhDayShowsTheDogAtOnceAndAfterRestartsAndGraysEveryDay) {
  Restart("2026-12-22T08:00:00Z", [](DataSave& d) {
    // Six days taken makes index 6 the day due, one tap away from the dog.
    d.signDayRecord = 6;
    d.lastSignTime = Utc("2026-12-22T00:00:00Z");  // day six taken yesterday (local midnight stamp)
  });
  EXPECT_FALSE(App::DataManager().isUnlockDog);
  EXPECT_FALSE(game()->trsDog->gameObject()->activeSelf());
  UISign* sign = OpenSign();
  ASSERT_NE(sign, nullptr);
  for (int day = 0; day < 6; ++day) EXPECT_TRUE(Active(sign->Item(day)->goGainedTag)) << day;
  EXPECT_TRUE(Active(sign->Item(6)->imgMask->gameObject()));
  sign->OnBtnClick(sign->Item(6)->transform());
  EXPECT_EQ(Data().signDayRecord, 7);
  EXPECT_TRUE(App::DataManager().isUnlockDog);
  EXPECT_TRUE(game()->trsDog->gameObject()->activeSelf());

  // The day after and eight days after the last sign-in. The calendar does not start over: the
  // record stays at 7 and another tap counts as a repeat.
  for (const char* at : {"2026-12-23T08:00:00Z", "2026-12-30T08:00:00Z"}) {
    Restart(at);
    EXPECT_TRUE(game()->trsDog->gameObject()->activeSelf()) << at;
    sign = OpenSign();
    ASSERT_NE(sign, nullptr);
    for (int day = 0; day < 7; ++day) {
      EXPECT_TRUE(Active(sign->Item(day)->goGainedTag)) << at << " " << day;
      EXPECT_FALSE(Active(sign->Item(day)->imgMask->gameObject())) << at << " " << day;
    }
    const int32_t coins = Data().coin;
    sign->OnBtnClick(sign->Item(6)->transform());
    EXPECT_EQ(FarmKit::counters().lastMsg, kRepeat);
    EXPECT_EQ(Data().coin, coins);
    EXPECT_EQ(Data().signDayRecord, 7);
  }
}

TEST_F(SignTest, ARewardOfAnotherKindAdvancesWithoutPayingAndAnAmountOfOneIsHidden) {
  struct Case {
    const char* reward;
    bool amountShown;
    int32_t paid;
  };
  for (const Case c : {Case{"coin:1", false, 1}, Case{"seed:5", true, 0}, Case{"dog:1", false, 0},
                       Case{"coin:2", true, 2}}) {
    Restart("2026-12-22T08:00:00Z", [](DataSave& d) {
      // Each case runs at the same moment, so the day the previous case took has to be undone in
      // the save.
      d.signDayRecord = 0;
      d.lastSignTime = -1;
    });
    // isSigned lives in the data manager, not in DataSave, so rewinding the save is not enough to
    // make day one available.
    App::DataManager().isSigned = false;
    // Set after the restart and before the window opens, so that the items are filled from this
    // reward.
    Config().csvSign[0].reward = c.reward;
    UISign* sign = OpenSign();
    ASSERT_NE(sign, nullptr);
    UISignItem* item = sign->Item(0);
    // The amount is hidden for 1 whatever the kind, as coin:1 and dog:1 show. Display and payment
    // are separate: seed:5 shows its number and pays nothing.
    EXPECT_EQ(Active(item->txtRewardItemNum->gameObject()), c.amountShown) << c.reward;
    const int32_t coins = Data().coin;
    FarmKit::ResetCounters();
    sign->OnBtnClick(item->transform());
    EXPECT_EQ(Data().coin, coins + c.paid) << c.reward;
    EXPECT_EQ(Data().signDayRecord, 1) << c.reward;
    EXPECT_TRUE(Active(item->goGainedTag)) << c.reward;
    EXPECT_EQ(FarmKit::counters().coinTips, c.paid > 0 ? 1 : 0) << c.reward;
  }
}

TEST(SignReward, SplitsAtTheColon) {
  struct Case {
    const char* text;
    const char* kind;
    const char* amountText;
    int32_t amount;
  };
  // amountText keeps whatever follows the colon, even when it is no valid number, while amount
  // falls back to 0. 2147483647 is the largest int32_t and is accepted; 99999999999 does not fit
  // and gives 0 instead of a clamped value. Without a colon the whole text is the kind.
  for (const Case c : {Case{"coin:200", "coin", "200", 200}, Case{"coin:", "coin", "", 0}, Case{"coin", "coin", "", 0},
                       Case{"seed:x", "seed", "x", 0}, Case{"coin:99999999999", "coin", "99999999999", 0},
                       // Read as check-config reads them: a sign or a blank pays nothing.
                       Case{"coin:-5", "coin", "-5", 0}, Case{"coin:+200", "coin", "+200", 0},
                       Case{"coin: 200", "coin", " 200", 0}, Case{"coin:2147483647", "coin", "2147483647", 2147483647}}) {
    const UISignItem::Reward r = UISignItem::SplitReward(c.text);
    EXPECT_EQ(r.kind, c.kind) << c.text;
    EXPECT_EQ(r.amountText, c.amountText) << c.text;
    EXPECT_EQ(r.amount, c.amount) << c.text;
  }
}
