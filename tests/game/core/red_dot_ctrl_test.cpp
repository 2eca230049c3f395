/*
 * Checks the rules that decide when a red dot is lit and the badge component that displays them.
 * The rules read coins, levels, task and sign-in state from the shared record and compare them
 * with the table prices. A badge evaluates its rule when it is enabled and again when the event of
 * its kind is dispatched, so changing the data alone does not redraw it. The rules also need
 * RedDotCtrl to be initialised and answer false until then.
 */
#include "game/core/red_dot_ctrl.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "game/core/ui_red_dot.h"
#include "tests/game/core/game_state_fixture.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

namespace {

class RedDotTest : public GameStateTest {
 protected:
  RedDotTest() {
    // The tables go in before Init, so that the rules have their price rows as soon as they are
    // switched on.
    LoadTables();
    App::RedDotCtrl().Init();
  }
  static const RedDotCtrl& Rules() { return App::RedDotCtrl(); }
  // Levels count from 0, so a list of n rows ends at level n - 1, and a seed there has no next row
  // to buy.
  static int32_t LastSeedLv(int32_t seed) { return static_cast<int32_t>(Config().GetSeedLvList(seed).size()) - 1; }
};

TEST_F(RedDotTest, EveryRuleIsSilentBeforeInit) {
  // This drops the controller initialised by the fixture, and the next access hands out an
  // uninitialised one. The data below would satisfy the rules otherwise: plenty of coins, 9
  // harvests for a target of 4 and no sign-in yet.
  RedDotCtrl::Destroy();
  Data().coin = 100000000;
  Data().taskSeedId = 0;
  Data().taskTargetValue = 4;
  Data().taskGainValue = 9;
  EXPECT_FALSE(Rules().IsCanSeedUp());
  EXPECT_FALSE(Rules().IsCanLandItemUp());
  EXPECT_FALSE(Rules().IsCanEstateUp());
  EXPECT_FALSE(Rules().IsTaskComplete());
  EXPECT_FALSE(Rules().IsCanSign());
}

// The shipped prices from the starting record: seed 0's level 1 costs 80, a land's level 1 600,
// the clothes' level 1 1800 (the cheapest estate step).
TEST_F(RedDotTest, UpgradeRulesLightAtTheExactPriceAndNeverWithoutCoins) {
  struct Case {
    const char* what;
    // Changes made here stay for the following cases, so their order matters: "free steps, one
    // coin" relies on the zero prices set by the case before it.
    std::function<void()> setUp;
    int32_t coins;
    bool seedUp, landUp, estateUp;
  };
  const Case cases[] = {
      {"no coins", [] {}, 0, false, false, false},
      {"one short of the seed", [] {}, 79, false, false, false},
      {"the seed's price", [] {}, 80, true, false, false},
      {"the land's price", [] {}, 600, true, true, false},
      {"the clothes' price", [] {}, 1800, true, true, true},
      {"free steps, no coins",
       [] {
         Config().csvSeedLvUPDic[0][1].upNeed = 0;
         Config().csvLandLvUp[1].upNeed = 0;
         Config().csvClothes[1].upNeed = 0;
       },
       0, false, false, false},
      {"free steps, one coin", [] {}, 1, true, true, true},
      {"everything at the top",
       [] {
         for (int32_t seed = 0; seed < DataSave::kSeedCount; ++seed) Data().seedUpLv[seed] = LastSeedLv(seed);
         Data().landUpLv = {static_cast<int32_t>(Config().csvLandLvUp.size()) - 1, -1, -1, -1, -1, -1};
         Data().houseLv = static_cast<int32_t>(Config().csvHouses.size()) - 1;
         Data().carLv = static_cast<int32_t>(Config().csvCar.size()) - 1;
         Data().clothesLv = static_cast<int32_t>(Config().csvClothes.size()) - 1;
       },
       100000000, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    // Coins are written after setUp for each case. A price is met at equality, so 79 leaves the
    // seed dark and 80 lights it, and 0 coins light nothing even when a step costs 0.
    Data().coin = c.coins;
    EXPECT_EQ(Rules().IsCanSeedUp(), c.seedUp);
    EXPECT_EQ(Rules().IsCanLandItemUp(), c.landUp);
    EXPECT_EQ(Rules().IsCanEstateUp(), c.estateUp);
  }
}

TEST_F(RedDotTest, SeedsBeyondTheHighestLandsLimitNeverLight) {
  // Seeds 0 and 1 are at their top; seed 2 is cheap, but level-0 lands support seeds 0 and 1 only.
  Data().seedUpLv = {LastSeedLv(0), LastSeedLv(1), 0, -1, -1, -1, -1, -1};
  Data().coin = 100000000;
  EXPECT_FALSE(Rules().IsCanSeedUp());
  Data().landUpLv[4] = 2;  // one land of level 2 (seedLimit 2) is enough
  // Capturing begins after the first evaluation, so the logged level 0 comes from the call that
  // reaches seed 2.
  engine::LogCapture log;
  EXPECT_TRUE(Rules().IsCanSeedUp());
  EXPECT_TRUE(log.Contains("seedUpLv = 0"));
}

TEST_F(RedDotTest, TaskIsCompleteWhenTheHarvestsReachTheTarget) {
  // A fresh record has no task (seed id -1) while gain and target are both 0. Comparing just those
  // would give 0 >= 0 and report a finished task, so the seed id has to be checked too.
  EXPECT_FALSE(Rules().IsTaskComplete()) << "no task";
  Data().taskSeedId = 0;
  Data().taskTargetValue = 5;
  Data().taskGainValue = 4;
  EXPECT_FALSE(Rules().IsTaskComplete());
  Data().taskGainValue = 5;
  EXPECT_TRUE(Rules().IsTaskComplete());
}

TEST_F(RedDotTest, SignStaysOpenAfterTheSeventhSignIn) {
  EXPECT_TRUE(Rules().IsCanSign());
  Data().signDayRecord = 7;
  EXPECT_TRUE(Rules().IsCanSign()) << "no day is left to sign, yet today's sign-in counts as not made";
  // This flag lives on DataManager and is separate from the field of the same name in the saved
  // record. It is the one the rule reads, whatever the day count says.
  App::DataManager().isSigned = true;
  EXPECT_FALSE(Rules().IsCanSign());
}

class UIRedDotTest : public RedDotTest {
 protected:
  // A badge built as a scene builder does: inactive, fields set, then activated.
  UIRedDot* MakeBadge(E_RedDotType type, bool withEffect = true) {
    auto* go = engine::GameObject::Create("RedDot", nullptr, false);
    auto* badge = go->AddComponent<UIRedDot>();
    badge->goRedDot = engine::GameObject::Create("imgDot", go->transform());
    if (withEffect) badge->goEffect = engine::GameObject::Create("effect", go->transform());
    badge->type = type;
    // Activation triggers the first evaluation, so type, dot and effect must be assigned before
    // it.
    go->SetActive(true);
    return badge;
  }
  static bool Shown(const UIRedDot* badge) {
    // Dereferences the dot, so this helper suits badges whose dot still exists; the test that
    // destroys a dot checks the effect directly.
    const bool dot = badge->goRedDot->activeSelf();
    if (badge->goEffect != nullptr) {
      EXPECT_EQ(badge->goEffect->activeSelf(), dot) << "the effect goes with the dot";
    }
    return dot;
  }
};

TEST_F(UIRedDotTest, ABadgeShowsItsRuleWhenEnabledAndFollowsTheCoins) {
  Data().coin = 0;
  UIRedDot* seed = MakeBadge(E_RedDotType::SeedUp);
  UIRedDot* estate = MakeBadge(E_RedDotType::EstateUp, false);
  EXPECT_FALSE(Shown(seed));
  EXPECT_FALSE(Shown(estate));

  // 80 coins are exactly the first seed step, while the cheapest estate step costs 1800, so one
  // event updates the two badges differently.
  App::DataManager().CoinDirty(80);  // dispatches RedDot_CoinDirty
  EXPECT_TRUE(Shown(seed));
  EXPECT_FALSE(Shown(estate));
  App::DataManager().CoinDirty(-80);
  EXPECT_FALSE(Shown(seed));

  // A disabled badge stops listening; enabling it again shows the state of now.
  seed->SetEnabled(false);
  App::DataManager().CoinDirty(80);
  // The rule is true by now, but the badge has not heard the event and keeps its old picture.
  EXPECT_FALSE(Shown(seed));
  seed->SetEnabled(true);
  EXPECT_TRUE(Shown(seed));
}

TEST_F(UIRedDotTest, ABadgeAnswersOnlyTheEventOfItsKind) {
  UIRedDot* sign = MakeBadge(E_RedDotType::Sign);
  UIRedDot* task = MakeBadge(E_RedDotType::Task);
  EXPECT_TRUE(Shown(sign));
  EXPECT_FALSE(Shown(task));

  // Changed without an event, so the badge is out of date until the matching one arrives.
  App::DataManager().isSigned = true;
  GlobalEvent::Dispatcher(UIEvenets::RedDot_CoinDirty);
  EXPECT_TRUE(Shown(sign)) << "a Sign badge ignores RedDot_CoinDirty";
  GlobalEvent::Dispatcher(UIEvenets::RedDot_SignDirty);
  EXPECT_FALSE(Shown(sign));

  Data().taskSeedId = 0;
  Data().taskTargetValue = 4;
  Data().taskGainValue = 4;
  GlobalEvent::Dispatcher(UIEvenets::RedDot_SignDirty);
  // The task already meets its target of 4; the dot stays off because the event sent was for
  // sign-in.
  EXPECT_FALSE(Shown(task));
  GlobalEvent::Dispatcher(UIEvenets::RedDot_TaskDirty);
  EXPECT_TRUE(Shown(task));
  // The HUD cashes the task in, draws the next one and redraws its bar.
  App::RefresCurTask();
  GlobalEvent::Dispatcher(UIEvenets::RedDot_TaskDirty);
  EXPECT_FALSE(Shown(task));
}

TEST_F(UIRedDotTest, BadgesBeforeInitAndWithoutADotStayQuiet) {
  RedDotCtrl::Destroy();
  Data().coin = 100000;
  UIRedDot* sign = MakeBadge(E_RedDotType::Sign);
  EXPECT_FALSE(Shown(sign)) << "every badge is hidden before App::Init";

  UIRedDot* bare = MakeBadge(E_RedDotType::SeedUp);
  engine::GameObject::Destroy(bare->goRedDot.get());
  // Running a frame lets the destruction take effect, so the badge's reference reads as null
  // before the event is sent.
  world.Frame();
  App::RedDotCtrl().Init();
  GlobalEvent::Dispatcher(UIEvenets::RedDot_CoinDirty);  // nothing to show, nothing fails
  EXPECT_EQ(bare->goRedDot, nullptr);
  // With 100000 coins the rule is true after Init, so an effect that is still off shows that the
  // refresh stops at the missing dot and does not light the effect alone.
  EXPECT_FALSE(bare->goEffect->activeSelf()) << "left as the last refresh set it";
}

}  // namespace
