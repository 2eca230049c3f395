// The land upgrade panel on the real farm: a new player's plots, the top level, paying exactly the
// coins in hand, one "LandItemUp" after the save, and the farm following the new level.
#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
#include "game/core/save_manager.h"
#include "game/events/global_event.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_land_up_item.h"
#include "game/ui/ui_atlas_frame.h"
#include "upgrade_panel_fixture.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

// Opens the land panel from the HUD, buys plot levels through its click handler and checks the
// row, the save, the farm's plot and the HUD badge against the level table. Levels are zero-based
// indexes into that table, but the texts show them one higher. Prices are computed from the table,
// so most tests boot with exactly the coins a step costs. A probe listening to the plot event
// reloads the save inside its handler, which shows what was already stored when the event was
// sent.
class LandUpTest : public UpgradePanelTest {
 protected:
  UILandUp* Open() {
    TapHud("landRoot");
    return Window<UILandUp>();
  }
  static UILandUpItem* Item(UILandUp* p, int i) { return Row<UILandUpItem>(p, i); }
  // upNeed is a running total, so the price of one step is the difference between neighbouring
  // rows; Step(0) is 600. The level must be below LastLv(), because the row after it is read.
  int32_t Step(int lv) const {
    return Config().GetTargetLandUpInfoByLv(lv + 1)->upNeed - Config().GetTargetLandUpInfoByLv(lv)->upNeed;
  }
  int32_t LastLv() const { return static_cast<int32_t>(Config().csvLandLvUp.size()) - 1; }
  // The button must be visible, so a locked plot or one at the last level fails here and never
  // reaches the handler.
  void Buy(UILandUp* p, int i) {
    UILandUpItem* item = Item(p, i);
    ASSERT_TRUE(Shown(item->goBtnUp)) << "row " << i << " has no button to tap";
    p->OnBtnClick(Find(item->transform(), "btnUp"));
  }
};

TEST_F(LandUpTest, ANewPlayerSeesThreePlotsToBuyAndThreeLockedWithTheirFirstStep) {
  Boot();
  HoldEvents();
  UILandUp* p = Open();
  ASSERT_EQ(p->trsContent->childCount(), 6);
  const char* names[] = {"一号土地", "二号土地", "三号土地", "四号土地", "五号土地", "六号土地"};
  const auto* l0 = Config().GetTargetLandUpInfoByLv(0);
  const auto* l1 = Config().GetTargetLandUpInfoByLv(1);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    UILandUpItem* item = Item(p, i);
    // Plots 0 to 2 are open for a new player and 3 to 5 are locked. The same flag decides the lock
    // tip, the price and the button.
    const bool locked = i >= 3;
    EXPECT_EQ(item->txtName->text(), names[i]);
    EXPECT_EQ(item->mIsLock, locked);
    EXPECT_EQ(item->txtLv->text(), "等级1 -> 等级2");
    EXPECT_EQ(item->txtGrowthTimeRate->text(),
              "生长时间->" + std::to_string(l1->growthTimeRate - l0->growthTimeRate) + "%");
    EXPECT_EQ(item->txtLandSeedLimit->text(), "可种植种子: +" + std::to_string(l1->seedLimit - l0->seedLimit) + "级");
    // The price text is filled in for locked plots as well, although their goCoin object stays
    // hidden.
    EXPECT_EQ(item->txtCoin->text(), "X" + std::to_string(Step(0)));
    EXPECT_EQ(Shown(item->goLockTip), locked);
    EXPECT_EQ(Shown(item->goCoin), !locked);
    EXPECT_EQ(Shown(item->goBtnUp), !locked);
    EXPECT_EQ(item->atlasFrameLand->index(), 0) << "a locked plot shows the picture of level 0";
  }
  EXPECT_TRUE(Red(Item(p, 0)->txtCoin)) << "500 coins do not cover 600";
}

TEST_F(LandUpTest, APlotAtTheLastLevelShowsTheTopTipAndThePictureOfItsLevel) {
  Boot([&](DataSave& d) { d.landUpLv[1] = LastLv(); });
  HoldEvents();
  UILandUpItem* item = Item(Open(), 1);
  EXPECT_TRUE(item->isMaxLv);
  EXPECT_EQ(item->txtLv->text(), "最高等级");
  EXPECT_EQ(item->txtGrowthTimeRate->text(), "生长时间-最高等级");
  EXPECT_EQ(item->txtLandSeedLimit->text(), "可种植种子: 最高等级");
  EXPECT_TRUE(Shown(item->goUpMaxTip));
  EXPECT_FALSE(Shown(item->goBtnUp));
  EXPECT_FALSE(Shown(item->goCoin));
  // The picture index is the level itself, with no offset, unlike the level text.
  EXPECT_EQ(item->atlasFrameLand->index(), LastLv());
}

// The farm's answer reads the stored level: the event must come after the save, once.
struct LandEventProbe {
  // Entry i here and entry i in stored belong to the same event.
  std::vector<int32_t> plots;
  std::vector<DataSave> stored;
  void OnLandItemUp(int32_t plot) {
    plots.push_back(plot);
    DataSave s;
    // Loads the save again instead of looking at the data in memory, which would already hold the
    // new level even if the event were sent before saving.
    SaveManager::Instance().Load("GAME", s);
    stored.push_back(s);
  }
};

TEST_F(LandUpTest, ExactCoinsBuyTheStepAndOneLandItemUpFollowsTheSave) {
  Boot([&](DataSave& d) {
    // Enough for two steps with nothing left over, so a price equal to the coins in hand must be
    // accepted twice.
    d.coin = Step(0) + Step(1);
    d.landSeedLv[2] = 0;
    // The plot carries seed 0 with a time record 30 seconds ahead, so it contributes to the total
    // yield while its level rises.
    d.landSeedTimeRecord[2] = engine::Clock::UtcTicks() + 30LL * App::TIMERECORD_UNIT;
  });
  HoldEvents();
  LandEventProbe probe;
  GlobalEvent::Addlistener(UIEvenets::LandItemUp, &probe, &LandEventProbe::OnLandItemUp);
  UILandUp* p = Open();
  const int32_t yieldBefore = Ctrl().totalYield();
  FarmKit::ResetCounters();
  Buy(p, 2);
  Buy(p, 2);
  EXPECT_EQ(Data().coin, 0);
  EXPECT_EQ(Data().landUpLv[2], 2);
  ASSERT_EQ(probe.plots, (std::vector<int32_t>{2, 2}));
  // The first event finds level 1 stored and only the second step's price left; the second finds
  // level 2 and no coins.
  EXPECT_EQ(probe.stored[0].landUpLv[2], 1);
  EXPECT_EQ(probe.stored[0].coin, Step(1)) << "the coins were taken before the announcement";
  EXPECT_EQ(probe.stored[1].landUpLv[2], 2);
  EXPECT_EQ(probe.stored[1].coin, 0);
  EXPECT_EQ(land(2)->landLv(), 2) << "the farm redrew the plot";
  // Each level adds one more yield of the planted seed, so going from level 0 to 2 raises the
  // total by twice that yield.
  EXPECT_EQ(Ctrl().totalYield(), yieldBefore + 2 * Ctrl().GetSeedYield(0));
  EXPECT_EQ(Sounds("upgrade"), 2);
  EXPECT_EQ(Item(p, 2)->txtLv->text(), "等级3 -> 等级4");
  EXPECT_EQ(Item(p, 2)->atlasFrameLand->index(), 2);
  EXPECT_EQ(CoinPopUps(1.3f), 4) << "two per purchase";
  // Refused: no event.
  Buy(p, 2);
  // The third tap has no coins behind it: the list keeps its two entries and the player gets the
  // message instead.
  EXPECT_EQ(probe.plots.size(), 2u);
  EXPECT_EQ(FarmKit::counters().lastMsg, "金钱不足!，赶紧赚钱吧！");
  // The probe is a local variable, so its address must leave the event table before the test ends.
  GlobalEvent::Removelistener(UIEvenets::LandItemUp, &probe, &LandEventProbe::OnLandItemUp);
}

TEST_F(LandUpTest, CoinChangesRecolourOnlyUnlockedRowsBelowTheTop) {
  Boot([&](DataSave& d) {
    d.coin = 0;
    d.landUpLv[1] = LastLv();
  });
  HoldEvents();
  UILandUp* p = Open();
  // Both colours are taken before the coins change. Row 4 is locked and row 1 is at the last
  // level, the two cases that must keep their colour.
  const engine::Color locked = Item(p, 4)->txtCoin->color;
  const engine::Color top = Item(p, 1)->txtCoin->color;
  App::DataManager().CoinDirty(100000);
  // Going from 0 to 100000 coins covers the 600 of the first step, so the open rows turn green and
  // prove that the change arrived.
  EXPECT_TRUE(Green(Item(p, 0)->txtCoin));
  EXPECT_TRUE(Green(Item(p, 2)->txtCoin));
  EXPECT_EQ(Item(p, 4)->txtCoin->color, locked);
  EXPECT_EQ(Item(p, 1)->txtCoin->color, top);
}

TEST_F(LandUpTest, BuyingAPlotLevelClearsTheBadgeWhenNothingElseIsAffordable) {
  // Pays for one first step on a single plot. Afterwards the balance is 0 and the badge has no
  // affordable step left to announce.
  Boot([&](DataSave& d) { d.coin = Step(0); });
  HoldEvents();
  engine::GameObject* dot = Find(engine::GameObject::Find("landRoot")->transform(), "redDot")->gameObject();
  EXPECT_TRUE(dot->activeSelf());
  Buy(Open(), 0);
  EXPECT_EQ(Data().coin, 0);
  EXPECT_FALSE(dot->activeSelf());
}
