// The planting panel on the real scene: the three tap outcomes, the land note, the price colour.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/farm/ui_seed.h"
#include "game/farm/ui_seed_item.h"
#include "game/ui/ui_manager.h"

class UISeedTest : public FarmSceneTest {
 protected:
  // Opens the panel through the plot's own tap, because the tap also selects the plot that a seed
  // chosen in the panel will be planted on.
  UISeed* OpenOn(int plot) {
    land(plot)->OnTap();
    return UIManager::Instance->GetWindow<UISeed>(true);
  }
  // The items lie in the order of the seed ids, so the child index is the id.
  static UISeedItem* Item(UISeed* panel, int seed) {
    return panel->trsSeedContent->GetChild(seed)->GetComponent<UISeedItem>();
  }
  static engine::Text* LandNote(UISeedItem* item) {
    return item->goLandLvLimit->GetComponentInChildren<engine::Text>(true);
  }
};

TEST_F(UISeedTest, ItemsShowNameLevelYieldAndLockPrice) {
  Boot();
  HoldEvents();
  UISeed* panel = OpenOn(0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Ctrl().dialogNums, 1);
  UISeedItem* first = Item(panel, 0);
  EXPECT_EQ(first->txtName->text(), "早稻 Lv.1");
  EXPECT_EQ(first->txtCoin->text(), "收获+10");
  EXPECT_TRUE(first->isCanSeed);
  UISeedItem* second = Item(panel, 1);
  EXPECT_TRUE(second->isLock());
  EXPECT_TRUE(second->goLockRoot->activeSelf());
  EXPECT_EQ(second->txtUnlockCoin->text(), std::to_string(Config().GetSeedBaseById(1)->unLockPrice));
}

TEST_F(UISeedTest, SeedNeedingBetterLandShowsTheNoteAndIsRefused) {
  // Seed 2 needs land level 2 (shown as 3).
  Boot([](DataSave& d) {
    // 0 means unlocked at the lowest level, -1 still locked. With the seed unlocked only the land
    // can refuse it: plot 0 keeps its starting level, plot 1 gets exactly the level needed.
    d.seedUpLv[2] = 0;
    d.landUpLv[1] = 2;
  });
  HoldEvents();
  ASSERT_EQ(Config().GetSeedBaseById(2)->landLimit, 2);
  UISeed* panel = OpenOn(0);
  UISeedItem* item = Item(panel, 2);
  EXPECT_FALSE(item->isCanSeed);
  EXPECT_TRUE(item->goLandLvLimit->activeSelf());
  EXPECT_EQ(LandNote(item)->text(), "土地等级: 3级");
  panel->OnBtnClick(item->transform());
  EXPECT_EQ(FarmKit::counters().lastMsg, "当前土地肥沃程度不足，请亲尽快升级土地哦~");
  // -1 is an empty plot: the refused tap planted nothing, and the panel stays open for another
  // choice.
  EXPECT_EQ(Data().landSeedLv[0], -1);
  EXPECT_EQ(Ctrl().dialogNums, 1);

  panel->Close();
  // The panel has to finish closing before it is opened again for another plot.
  world.Advance(0.6f);
  panel = OpenOn(1);  // land level 2: plantable
  EXPECT_TRUE(Item(panel, 2)->isCanSeed);
  EXPECT_FALSE(Item(panel, 2)->goLandLvLimit->activeSelf());
}

TEST_F(UISeedTest, BuyingASeedTheLandRefusesLeavesThePanelOpenWithTheNote) {
  Boot([](DataSave& d) { d.coin = 10000; });
  HoldEvents();
  UISeed* panel = OpenOn(0);
  UISeedItem* item = Item(panel, 2);
  const int32_t price = Config().GetSeedBaseById(2)->unLockPrice;
  // Buying and planting are separate outcomes of the tap. The price is taken and the seed unlocked
  // even though this plot is too poor for it; then the land note takes the place of the lock, and
  // the panel doesn't close as it does after planting.
  panel->OnBtnClick(item->transform());
  EXPECT_EQ(Data().coin, 10000 - price);
  EXPECT_EQ(Data().seedUpLv[2], 0);
  EXPECT_FALSE(item->isLock());
  EXPECT_FALSE(item->goLockRoot->activeSelf());
  EXPECT_TRUE(item->goLandLvLimit->activeSelf());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(Ctrl().dialogNums, 1);
}

TEST_F(UISeedTest, TooFewCoinsForASeedChangesNothing) {
  Boot();
  HoldEvents();
  UISeed* panel = OpenOn(0);
  // The starting 500 coins don't cover the 800 for seed 1, so the tap ends with the message before
  // coins or lock are touched.
  panel->OnBtnClick(Item(panel, 1)->transform());
  EXPECT_EQ(FarmKit::counters().lastMsg, "金钱不足!，赶紧赚钱吧！");
  EXPECT_EQ(Data().coin, 500);
  EXPECT_EQ(Data().seedUpLv[1], -1);
}

TEST_F(UISeedTest, PlantableSeedPlantsTheSelectedPlotAndCloses) {
  Boot();
  HoldEvents();
  UISeed* panel = OpenOn(2);
  panel->OnBtnClick(Item(panel, 0)->transform());
  // The plot is planted within the tap itself; only the closing of the panel takes time, hence the
  // wait before the checks below.
  EXPECT_EQ(Data().landSeedLv[2], 0);
  world.Advance(0.6f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(Ctrl().dialogNums, 0);
}

TEST_F(UISeedTest, LockedPriceFollowsTheCoinsWhileOpen) {
  Boot();
  HoldEvents();
  UISeed* panel = OpenOn(0);
  UISeedItem* item = Item(panel, 1);  // 800
  const engine::Color poor = item->txtUnlockCoin->color;
  EXPECT_NE(poor, engine::Color::white());
  // 500 + 1000 = 1500 coins now cover the price of 800. Nothing reopens or refreshes the panel
  // here, so the item has to follow the coin change by itself.
  App::DataManager().CoinDirty(1000);
  EXPECT_EQ(item->txtUnlockCoin->color, engine::Color::white());
}
