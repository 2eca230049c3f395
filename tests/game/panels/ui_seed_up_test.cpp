// The seed upgrade panel on the real farm: a new player's list, the top level, paying exactly the
// coins in hand, the refusal, the pop-ups and sounds of a purchase, and prices following the coins.
#include <gtest/gtest.h>

#include "game/core/save_manager.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_seed_up_item.h"
#include "upgrade_panel_fixture.h"

// Opens the upgrade window by its HUD button, presses row buttons through Buy, and compares the
// rows, the live data, the counters and the store with what the config says. Each test boots a
// farm, in most cases with an edited save, holds the events and then opens the panel. Step and
// YieldStep derive the expected amounts from the config table, so few prices stand here as
// literals. Rows are looked up by seed index.
class SeedUpTest : public UpgradePanelTest {
 protected:
  UISeedUp* Open() {
    TapHud("seedRoot");
    return Window<UISeedUp>();
  }
  static UISeedUpItem* Item(UISeedUp* p, int i) { return Row<UISeedUpItem>(p, i); }
  // The price of the step from level lv of the seed, from the cumulative column.
  int32_t Step(int seed, int lv) const {
    // Both rows are dereferenced unchecked, so lv and lv + 1 must both exist in the table. For
    // seed 0 the difference between levels 1 and 0 is 80, the price the first test pins.
    return Config().GetTargetSeedUpInfoByIdAndLv(seed, lv + 1)->upNeed -
           Config().GetTargetSeedUpInfoByIdAndLv(seed, lv)->upNeed;
  }
  // yieldRate is a running total like upNeed, while the row announces only what the next step
  // adds.
  int32_t YieldStep(int seed, int lv) const {
    return Config().GetTargetSeedUpInfoByIdAndLv(seed, lv + 1)->yieldRate -
           Config().GetTargetSeedUpInfoByIdAndLv(seed, lv)->yieldRate;
  }
  // Counts up until the config reports a top level, so it ends only if the seed has one. Two tests
  // call it inside the Boot edit, which needs the config to be readable by then.
  int32_t LastLv(int seed) const {
    int lv = 0;
    while (!Config().IsSeedMaxLv(seed, lv)) ++lv;
    return lv;
  }
  void Buy(UISeedUp* p, int i) {
    UISeedUpItem* item = Item(p, i);
    // OnBtnClick is called directly, without a hit test, so this check stands in for the button
    // being there to touch. A failed ASSERT leaves only Buy; the calling test runs on.
    ASSERT_TRUE(Shown(item->goBtnUp)) << "row " << i << " has no button to tap";
    p->OnBtnClick(Find(item->transform(), "btnUp"));
  }
};

TEST_F(SeedUpTest, ANewPlayerSeesSeedZeroToBuyAndTheOthersLockedWithTheirFirstStep) {
  Boot();
  HoldEvents();
  UISeedUp* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Ctrl().dialogNums, 1);
  ASSERT_EQ(p->trsContent->childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    UISeedUpItem* item = Item(p, i);
    // A fresh save opens seed 0 alone.
    const bool locked = i > 0;
    EXPECT_EQ(item->id, i);
    EXPECT_EQ(item->mIsLock, locked);
    EXPECT_EQ(item->txtName->text(), Config().GetSeedBaseById(i)->name);
    // Stored levels count from 0 and the caption counts from 1, so a stored 0 reads as level 1
    // going to level 2. The planting level below is shifted by one in the same way.
    EXPECT_EQ(item->txtLv->text(), "等级1 -> 等级2");
    EXPECT_EQ(item->txtYieldRate->text(), "产量增加->" + std::to_string(YieldStep(i, 0)) + "%");
    EXPECT_EQ(item->txtLandLvLimit->text(),
              "种植等级->" + std::to_string(Config().GetSeedBaseById(i)->landLimit + 1) + "级");
    EXPECT_EQ(item->txtCoin->text(), "X" + std::to_string(Step(i, 0)));
    EXPECT_EQ(Shown(item->goLockTip), locked);
    EXPECT_EQ(Shown(item->goCoin), !locked) << "a locked seed shows no price";
    EXPECT_EQ(Shown(item->goBtnUp), !locked);
    EXPECT_FALSE(Shown(item->goUpMaxTip));
  }
  EXPECT_EQ(Item(p, 0)->upNeedMoney, 80);
  EXPECT_TRUE(Green(Item(p, 0)->txtCoin));  // 500 coins cover 80
}

TEST_F(SeedUpTest, BuyingTheLastStepTurnsTheRowIntoTheTopLevelAtOnce) {
  int32_t price = 0;
  Boot([&](DataSave& d) {
    // One level below the top with exactly the last price in hand: a single purchase must reach
    // both the top level and zero coins.
    d.seedUpLv[0] = LastLv(0) - 1;
    price = Step(0, LastLv(0) - 1);
    d.coin = price;
  });
  HoldEvents();
  UISeedUp* p = Open();
  UISeedUpItem* item = Item(p, 0);
  EXPECT_TRUE(Green(item->txtCoin)) << "exactly the coins in hand is affordable";
  Buy(p, 0);
  EXPECT_EQ(Data().coin, 0);
  EXPECT_EQ(Data().seedUpLv[0], LastLv(0));
  // The same item pointer is read before and after the purchase, so the row has to be refreshed in
  // place.
  EXPECT_EQ(item->lv(), LastLv(0));
  EXPECT_TRUE(item->isMaxLv);
  EXPECT_EQ(item->txtLv->text(), "最高等级");
  EXPECT_EQ(item->txtYieldRate->text(), "产量增加->最高等级");
  EXPECT_EQ(item->txtLandLvLimit->text(), "种植等级->1级") << "the land limit stays shown";
  EXPECT_TRUE(Shown(item->goUpMaxTip));
  EXPECT_FALSE(Shown(item->goCoin));
  EXPECT_FALSE(Shown(item->goBtnUp));
  // A stray second call pays nothing for a level that is not there.
  p->HandleUpSeedItem(item);
  EXPECT_EQ(Data().seedUpLv[0], LastLv(0));
}

TEST_F(SeedUpTest, APurchaseMakesTwoCoinPopUpsOneSoundAndStoresTheWholePurchase) {
  Boot([](DataSave& d) {
    d.coin = 5000;
    d.seedUpLv[2] = 3;
  });
  HoldEvents();
  UISeedUp* p = Open();
  // Opening went through the HUD, so the counters are cleared afterwards and the sounds and
  // pop-ups below belong to the purchase alone.
  FarmKit::ResetCounters();
  // The price is for going from stored level 3 to 4. After the purchase the row must already quote
  // the next step, 4 to 5, captioned as level 5 to 6.
  const int32_t price = Step(2, 3);
  Buy(p, 2);
  EXPECT_EQ(Data().coin, 5000 - price);
  EXPECT_EQ(Data().seedUpLv[2], 4);
  EXPECT_EQ(Item(p, 2)->txtLv->text(), "等级5 -> 等级6");
  EXPECT_EQ(Item(p, 2)->txtCoin->text(), "X" + std::to_string(Step(2, 4)));
  EXPECT_EQ(Sounds("upgrade_1"), 1);
  EXPECT_EQ(Sounds("click"), 0);
  EXPECT_EQ(CoinPopUps(1.3f), 2) << "the HUD's and the one rising from the row's price";
  // The store holds the whole purchase.
  DataSave stored;
  // Loading into a fresh DataSave reads the store itself; Data() would only show the live state.
  SaveManager::Instance().Load("GAME", stored);
  EXPECT_EQ(stored.seedUpLv[2], 4);
  EXPECT_EQ(stored.coin, 5000 - price);
}

TEST_F(SeedUpTest, TooFewCoinsRefuseWithTheSoundAndTheTip) {
  // One coin short of the first step's 80.
  Boot([](DataSave& d) { d.coin = 79; });
  HoldEvents();
  UISeedUp* p = Open();
  // The price turns red but the button stays visible, which Buy relies on to tap it.
  EXPECT_TRUE(Red(Item(p, 0)->txtCoin));
  FarmKit::ResetCounters();
  Buy(p, 0);
  EXPECT_EQ(Data().coin, 79);
  EXPECT_EQ(Data().seedUpLv[0], 0);
  EXPECT_EQ(Sounds("coinUnenougth"), 1);
  EXPECT_EQ(FarmKit::counters().lastMsg, "金钱不足!，赶紧赚钱吧！");
  EXPECT_EQ(CoinPopUps(1.3f), 0);
}

TEST_F(SeedUpTest, CoinChangesRecolourOnlyUpgradableRowsWhileOpen) {
  Boot([&](DataSave& d) {
    d.coin = 100;
    // A stored 0 opens seed 1 at its first level, so its row has a price to colour. Seed 3 is not
    // touched and stays locked.
    d.seedUpLv[1] = 0;
    d.seedUpLv[2] = LastLv(2);
  });
  HoldEvents();
  UISeedUp* p = Open();
  EXPECT_TRUE(Green(Item(p, 0)->txtCoin));
  EXPECT_TRUE(Red(Item(p, 1)->txtCoin));  // 160
  engine::Color lockedColour = Item(p, 3)->txtCoin->color;
  // CoinDirty takes a change, not a total: 100 + 100 = 200 covers the 160 of row 1, then 200 - 150
  // = 50 no longer covers the 80 of row 0.
  App::DataManager().CoinDirty(100);
  EXPECT_TRUE(Green(Item(p, 1)->txtCoin));
  App::DataManager().CoinDirty(-150);
  EXPECT_TRUE(Red(Item(p, 0)->txtCoin));
  EXPECT_EQ(Item(p, 3)->txtCoin->color, lockedColour) << "a locked row is left alone";
  // Closed, the panel no longer follows; the next opening refills it.
  p->OnBtnClick(Find(p->transform(), "btnClose"));
  // The dialog count drops and the object goes inactive only when the close animation has run on
  // the virtual clock.
  world.Advance(0.7f);
  EXPECT_EQ(Ctrl().dialogNums, 0);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  // 50 + 1000 would cover row 0 easily, so a price that is still red shows that the closed panel
  // ignored the change.
  App::DataManager().CoinDirty(1000);
  EXPECT_TRUE(Red(Item(p, 0)->txtCoin));
  p = Open();
  EXPECT_TRUE(Green(Item(p, 0)->txtCoin));
}

TEST_F(SeedUpTest, BuyingASeedLevelLightsOrClearsTheBadgeAtOnce) {
  // 80 coins pay for exactly one step of seed 0, so the badge is lit at the start and has no
  // reason to stay lit after it.
  Boot([](DataSave& d) { d.coin = 80; });
  HoldEvents();
  engine::GameObject* dot = Find(engine::GameObject::Find("seedRoot")->transform(), "redDot")->gameObject();
  EXPECT_TRUE(dot->activeSelf());
  UISeedUp* p = Open();
  Buy(p, 0);
  EXPECT_EQ(Data().coin, 0);
  EXPECT_FALSE(dot->activeSelf()) << "nothing can be bought any more";
}
