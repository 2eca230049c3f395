/*
 * Checks the yield, growth-time, earnings and price-colour rules of GameCtrl, its text formatting,
 * and the wiring of buttons to a receiver on a root object. The rule tests write levels and coins
 * into the save record and rates into the loaded tables, then read what GameCtrl computes from
 * both. Record, tables and controller are shared services, so the base fixture drops them around
 * each test and an edited row does not leak into the next one. The derived totals are plain
 * members that change when the matching Refresh method runs, so a test edits its inputs first,
 * refreshes second and compares last. The button tests build small object trees, wire them and
 * then click.
 */
#include "game/core/game_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/btn_click_receiver.h"
#include "game/ui/ui_base.h"
#include "tests/game/core/game_state_fixture.h"

using engine::Clock;
using engine::Color;

namespace {

class GameCtrlTest : public GameStateTest {
 protected:
  // The base constructor has already dropped the services by the time this body runs, so the
  // tables are loaded into a new ConfigManager and a test may overwrite rows freely.
  GameCtrlTest() { LoadTables(); }

  // Seed 0 at level 1 with the given base yield and level rate.
  void SeedZeroAt(int32_t yield, int32_t yieldRate) {
    // The level is pinned to 1 because the rate is written to row 1 of seed 0; at another level
    // the yield would be computed from a different row.
    Config().csvSeedBase[0].yield = yield;
    Config().csvSeedLvUPDic[0][1].yieldRate = yieldRate;
    Data().seedUpLv[0] = 1;
  }
};

TEST_F(GameCtrlTest, SeedYieldRoundsEachFloatStepThenTiesToEven) {
  // The result is yield × (1 + yieldRate/100) × (1 + onlineEarnings/100), rounded with ties to
  // even. The last row is 936 × 1.45 × 1.25 = 1696.5 on paper, which would tie to 1696; the
  // expected 1697 holds because the float product ends slightly above the half. Switching to
  // double or reordering the factors can therefore change payouts.
  const struct {
    int32_t yield, yieldRate, onlineEarnings, pays;
  } cases[] = {
      {10, 5, 0, 10},    // 10.5
      {10, 5, 10, 12},   // 11.55
      {10, 15, 0, 12},   // 11.5
      {10, 25, 0, 12},   // 12.5
      {10, 35, 0, 14},   // 13.5
      {10, 32, 25, 17},  // 16.5 exactly, but the float steps give 16.500002
      {10, 56, 25, 19},  // 19.5 exactly, but the float steps give 19.499998
      {936, 45, 25, 1697},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.yield << " at +" << c.yieldRate << "% online +" << c.onlineEarnings);
    SeedZeroAt(c.yield, c.yieldRate);
    // Set directly rather than through the Refresh methods, so the percentage is independent of
    // the car, clothes and house tables.
    Ctrl().onlineEarnings = c.onlineEarnings;
    EXPECT_EQ(Ctrl().GetSeedYield(0), c.pays);
  }
}

TEST_F(GameCtrlTest, SeedYieldLogsTheSeedAndReadsItsCurrentLevel) {
  engine::LogCapture log;
  Data().seedUpLv[0] = 0;
  EXPECT_EQ(Ctrl().GetSeedYield(0), 10);  // the shipped seed 0: yield 10, level 0 adds nothing
  EXPECT_TRUE(log.Contains("GameCtrl GetSeedYield  seedLv = 0"));
  // Seed ids run from 0 to 7, so -1 and 8 are the nearest ids outside on either side; both give 0
  // instead of reading past the arrays.
  EXPECT_EQ(Ctrl().GetSeedYield(-1), 0);
  EXPECT_EQ(Ctrl().GetSeedYield(8), 0);
}

TEST_F(GameCtrlTest, SeedTimeFollowsTheSelectedLand) {
  const struct {
    int32_t growthTime, growthTimeRate, seconds;
  } cases[] = {
      {120, -10, 108},
      {30, 0, 30},
      {60, -2, 59},   // 58.8
      {25, -10, 22},  // 22.5 goes to the even neighbour
      {75, -58, 31},  // 31.5 exactly, but 0.42f * 75 is just below
  };
  // Land 1 alone is at level 1, the row edited in the loop. Using the level of a different land
  // would pick another row and miss the rate.
  Data().landUpLv = {0, 1, 0, -1, -1, -1};
  Ctrl().landSelectIndex = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.growthTime << " s at " << c.growthTimeRate << "%");
    Config().csvSeedBase[2].growthTime = c.growthTime;
    Config().csvLandLvUp[1].growthTimeRate = c.growthTimeRate;
    // The time is growthTime × (1 + growthTimeRate/100), where a negative rate shortens it: 60 s
    // at -2% is 58.8, rounded to 59.
    EXPECT_EQ(Ctrl().GetSeedTime(2), c.seconds);
  }
}

TEST_F(GameCtrlTest, SeedTimeOfTheShippedTables) {
  // Seed 2 grows 120 s; land level 5 is 10 % faster.
  Data().landUpLv[3] = 5;
  Ctrl().landSelectIndex = 3;
  EXPECT_EQ(Ctrl().GetSeedTime(2), 108);
  // Seed and tables stay the same and just the selection moves. Land 0 is still at level 0, so the
  // full 120 s come back.
  Ctrl().landSelectIndex = 0;
  EXPECT_EQ(Ctrl().GetSeedTime(2), 120);
}

TEST_F(GameCtrlTest, MaxGainTakesTheBestUnlockedSeedOfEachLand) {
  // A level of -1 means locked, for seeds and lands alike. A land's level picks the table row
  // whose seedLimit is the highest seed id it can grow, and the seed must also be unlocked.
  struct Case {
    const char* what;
    std::array<int32_t, DataSave::kSeedCount> seedUpLv;
    std::array<int32_t, DataSave::kLandCount> landUpLv;
    int32_t landSeedMaxYield;
  };
  const Case cases[] = {
      // Seed 0 (yield 10) on the three starting lands.
      {"fresh", {0, -1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, -1, -1, -1}, 30},
      // A rate of 52 % is below a whole hundred: it adds nothing.
      {"rate 52", {8, -1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, -1, -1, -1}, 30},
      // Seed 1 (yield 33) is within seedLimit 1 of level 0; seed 2 is not.
      {"seed 1", {0, 0, 0, -1, -1, -1, -1, -1}, {0, 0, 0, -1, -1, -1}, 99},
      // Level 2 allows seed 2 (yield 104) on land 1 only; locked lands count nothing.
      {"mixed", {0, 0, 0, -1, -1, -1, -1, -1}, {0, 2, -1, -1, -1, 0}, 33 + 104 + 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data().seedUpLv = c.seedUpLv;
    Data().landUpLv = c.landUpLv;
    // The total is rebuilt on each call, not added to: the first two cases both expect 30 from the
    // same controller. In "mixed", lands 0 and 5 give 33 each and land 1 gives 104, so 170.
    Ctrl().RefreshMaxGain();
    EXPECT_EQ(Ctrl().landSeedMaxYield, c.landSeedMaxYield);
  }
}

TEST_F(GameCtrlTest, MaxGainCountsWholeHundredsOfTheRateAndFallsBackToThePreviousSeed) {
  // With whole hundreds, 250 / 100 = 2, so seed 0 gives 10 × (1 + 2) = 30. GetSeedYield differs
  // here, since it applies the rate as an exact percentage.
  Config().csvSeedLvUPDic[0][1].yieldRate = 250;  // counts as 2 whole hundreds: yield x 3
  Data().seedUpLv = {1, 0, -1, -1, -1, -1, -1, -1};
  Data().landUpLv = {1, 0, -1, -1, -1, -1};
  Config().csvLandLvUp[0].seedLimit = 0;   // land 1: seed 0 only
  Config().csvLandLvUp[1].seedLimit = -1;  // land 0: no seed of its own, it takes the one before
  Ctrl().RefreshMaxGain();
  // Land 0 has no earlier land: seed 0. Land 1 takes seed 0 as well.
  EXPECT_EQ(Ctrl().landSeedMaxYield, 30 + 30);

  // Level 0 now allows seed 1 and level 1 still has the limit -1. Land 0 yields 33 and land 1
  // repeats it, giving 66; a fallback to seed 0 would give 33 + 30 = 63.
  Config().csvLandLvUp[0].seedLimit = 1;
  Data().landUpLv = {0, 1, -1, -1, -1, -1};
  Ctrl().RefreshMaxGain();
  EXPECT_EQ(Ctrl().landSeedMaxYield, 33 + 33);  // land 1 falls back to land 0's seed 1
}

TEST_F(GameCtrlTest, EarningsSharesAddUpAndFollowEachPurchase) {
  Config().csvCar[1].onlineEarnings = 5;
  Config().csvClothes[1].onlineEarnings = 3;
  Config().csvHouses[1].onlineEarnings = 2;
  Config().csvCar[2].onlineEarnings = 7;
  Data().carLv = Data().clothesLv = Data().houseLv = 1;
  Ctrl().RefreshCarEarnings();
  Ctrl().RefreshClothesEarnings();
  Ctrl().RefreshHouseEarnings();
  EXPECT_EQ(Ctrl().onlineEarnings, 10);
  // Compared with the table rows instead of literals, because the offline rates are left as
  // shipped while the online ones are overwritten above.
  EXPECT_EQ(Ctrl().offlineEarnings, Config().csvCar[1].offlineEarnings + Config().csvClothes[1].offlineEarnings +
                                        Config().csvHouses[1].offlineEarnings);
  Data().carLv = 2;
  Ctrl().RefreshCarEarnings();
  // The car's share goes from 5 to 7 while clothes and house keep 3 and 2. Adding the new share
  // without removing the old one would give 17.
  EXPECT_EQ(Ctrl().onlineEarnings, 12);
}

TEST_F(GameCtrlTest, TotalYieldNeverGoesBelowZero) {
  Ctrl().totalYield(25);
  EXPECT_EQ(Ctrl().totalYield(), 25);
  // The argument replaces the total rather than adding to it: adding would leave 25 - 3 = 22,
  // while the expected result is -3 clamped to 0.
  Ctrl().totalYield(-3);
  EXPECT_EQ(Ctrl().totalYield(), 0);
}

TEST_F(GameCtrlTest, OfflineGainCountsWholeSecondsSinceTheRecord) {
  EXPECT_EQ(Ctrl().CheckOfflineGain(), 0) << "never recorded";
  // Read once and reused, since the fixture runs on the virtual clock and time stands still
  // between this line and the checks.
  const int64_t now = Clock::UtcTicks();
  const struct {
    int64_t recordedTicksAgo;
    int64_t seconds;
  } cases[] = {
      {0, 0},
      {905 * Clock::kTicksPerSecond / 10, 90},             // 90.5 s
      {400LL * 24 * 3600 * Clock::kTicksPerSecond, 400LL * 24 * 3600},
      {-55 * Clock::kTicksPerSecond / 10, -5},             // clock set back 5.5 s
  };
  for (const auto& c : cases) {
    Data().offlineTime = now - c.recordedTicksAgo;
    // Fractions are cut toward zero, so -5.5 s gives -5 and not -6, and a negative span is
    // returned as it is; callers have to expect it. The 400-day case gives 34,560,000 s, which
    // shows that whole days are counted too.
    EXPECT_EQ(Ctrl().CheckOfflineGain(), c.seconds) << c.recordedTicksAgo;
  }
}

TEST(GameCtrlFormat, TimeTexts) {
  // Minutes in the first form do not wrap into hours, so 3725 s is 62:05, while the second form
  // splits it into 1 hour 2 minutes and drops the 5 s. Two digits are a minimum width, not a
  // limit.
  const struct {
    int64_t seconds;
    const char* mmss;
    const char* hhmm;
  } cases[] = {
      {125, "02:05", "00小时02分钟"},  {3600, "60:00", "01小时00分钟"}, {6000, "100:00", "01小时40分钟"},
      {59, "00:59", "00小时00分钟"},   {0, "00:00", "00小时00分钟"},    {3725, "62:05", "01小时02分钟"},
      {360000, "6000:00", "100小时00分钟"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameCtrl::SecondsToMMSS(c.seconds), c.mmss) << c.seconds;
    EXPECT_EQ(GameCtrl::SecondsToHHMM(c.seconds, "小时", "分钟"), c.hhmm) << c.seconds;
  }
}

TEST(GameCtrlFormat, ChineseDigitsAndRicePools) {
  EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(0), "零");
  EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(3), "三");
  EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(7), "七");
  EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(9), "九");
  // Capturing starts after the valid digits, so the two errors counted below belong to the calls
  // with 10 and -1.
  engine::LogCapture log;
  EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(10), "");
  EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(-1), "");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);

  // The pool number equals the seed id divided by three without remainder: 2 / 3 = 0, 5 / 3 = 1, 7
  // / 3 = 2. The pairs sit on the edges of each group.
  const std::pair<int32_t, std::string> pools[] = {
      {0, "RiceRoot_0"}, {2, "RiceRoot_0"}, {3, "RiceRoot_1"}, {5, "RiceRoot_1"}, {6, "RiceRoot_2"}, {7, "RiceRoot_2"}};
  for (const auto& [seed, pool] : pools) EXPECT_EQ(GameCtrl::GetRiceGrowthTypeBySeedLv(seed), pool) << seed;
}

TEST_F(GameCtrlTest, PriceTextIsGreenWhenTheCoinsCoverIt) {
  auto* go = engine::GameObject::Create("txtPrice");
  auto* txt = go->AddComponent<engine::Text>();
  Data().coin = 500;
  const Color orange(1, 0.5f, 0, 1), gray = Color::gray();
  const struct {
    int32_t need;
    // An empty optional selects the default, green for enough coins and red for too few; a given
    // colour replaces it.
    std::optional<Color> ok, less;
    Color shown;
  } cases[] = {
      {500, std::nullopt, std::nullopt, Color::green()},
      {501, std::nullopt, std::nullopt, Color::red()},
      {0, orange, gray, orange},
      {9999, orange, gray, gray},
  };
  for (const auto& c : cases) {
    // Having exactly the price counts as enough: 500 coins cover 500 but not 501.
    Ctrl().CheckSetTxtColor(txt, c.need, c.ok, c.less);
    EXPECT_EQ(txt->color.r, c.shown.r) << c.need;
    EXPECT_EQ(txt->color.g, c.shown.g) << c.need;
    EXPECT_EQ(txt->color.b, c.shown.b) << c.need;
    EXPECT_EQ(txt->color.a, c.shown.a) << c.need;
  }
}

// A panel: remembers the names of the buttons its clicks came from.
class ClickPanel : public engine::ComponentOf<ClickPanel, BtnClickReceiver> {
 public:
  std::vector<std::string> clicks;
  void OnBtnClick(engine::Transform* btn) override { clicks.push_back(btn->gameObject()->name()); }
};

// A window of the window manager takes its clicks the same way.
class ClickWindow : public engine::ComponentOf<ClickWindow, BtnClickReceiverOf<UIBase>> {
 public:
  int closes = 0;
  void OnBtnClick(engine::Transform* btn) override {
    if (btn->gameObject()->name() == "btnClose") ++closes;
  }
};

engine::Button* MakeButton(const char* name, engine::Transform* parent, bool active = true) {
  // The active flag is passed at creation, so an inactive button has not been active for a moment
  // before it is wired.
  return engine::GameObject::Create(name, parent, active)->AddComponent<engine::Button>();
}

TEST_F(GameCtrlTest, ButtonsBelowARootReachItsOnBtnClickWithTheirTransform) {
  auto* root = engine::GameObject::Create("UISeedUp");
  auto* panel = root->AddComponent<ClickPanel>();
  auto* frame = engine::GameObject::Create("frame", root->transform());
  engine::Button* close = MakeButton("btnClose", frame->transform());
  engine::Button* up = MakeButton("btnUp", engine::GameObject::Create("deep", frame->transform())->transform());
  engine::Button* ad = MakeButton("btnAd", root->transform(), false);  // inactive ones are wired too
  GameCtrl::AddBtnListener(root->transform());

  close->OnPointerClick({});
  up->OnPointerClick({});
  // Activated after the wiring, because the click has to go through a listener that was attached
  // while the button was inactive.
  ad->gameObject()->SetActive(true);
  ad->OnPointerClick({});
  EXPECT_EQ(panel->clicks, (std::vector<std::string>{"btnClose", "btnUp", "btnAd"}));

  up->interactable = false;  // the button itself refuses; nothing reaches the panel
  up->OnPointerClick({});
  EXPECT_EQ(panel->clicks.size(), 3u);
}

TEST_F(GameCtrlTest, AWindowDispatchesOnTheButtonsName) {
  auto* root = engine::GameObject::Create("UILandUp");
  auto* window = root->AddComponent<ClickWindow>();
  engine::Button* close = MakeButton("btnClose", root->transform());
  engine::Button* up = MakeButton("btnUp", root->transform());
  GameCtrl::AddBtnListener(root->transform());
  close->OnPointerClick({});
  up->OnPointerClick({});
  // Both clicks arrive at the window; the name comparison inside OnBtnClick is what leaves the
  // count at 1.
  EXPECT_EQ(window->closes, 1);
}

TEST_F(GameCtrlTest, ARootWithoutAReceiverIsAWiringErrorAtTheClick) {
  auto* root = engine::GameObject::Create("UIBroken");
  engine::Button* close = MakeButton("btnClose", root->transform());
  GameCtrl::AddBtnListener(root->transform());
  // Opened after AddBtnListener, so the message checked below comes from the click. The receiver
  // is looked up at that moment, and the error names the root, not the button.
  engine::LogCapture log;
  close->OnPointerClick({});
  EXPECT_TRUE(log.Contains("SendMessage OnBtnClick to UIBroken: no component receives it"));
}

TEST_F(GameCtrlTest, ACopiedPanelKeepsItsReceiverAndIsWiredOnItsOwn) {
  auto* root = engine::GameObject::Create("UILandUp");
  root->AddComponent<ClickPanel>();
  MakeButton("btnClose", root->transform());
  // Copied before any wiring, so the listener on the copied button can come only from the
  // AddBtnListener call on the copy.
  engine::GameObject* copy = engine::Instantiate(root);
  GameCtrl::AddBtnListener(copy->transform());
  copy->GetComponentInChildren<engine::Button>()->OnPointerClick({});
  EXPECT_EQ(copy->GetComponent<ClickPanel>()->clicks, std::vector<std::string>{"btnClose"});
  // The click must end at the receiver on the copy's own root; a receiver still bound to the
  // source object would show up here.
  EXPECT_TRUE(root->GetComponent<ClickPanel>()->clicks.empty());
}

}  // namespace
