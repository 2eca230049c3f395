// The land unlock dialog on the real farm: paying, the advert, closing, too few coins.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/panels/ui_unlock_land.h"
#include "game/ui/ui_manager.h"

// Taps a locked plot to bring up the dialog, then presses its buttons by name and watches coins
// and plot level. A choice takes effect only when the closing animation has ended, so the tests
// advance the clock by 0.7 s before they look at the result. In the save, level -1 is a locked
// plot and 0 a newly unlocked one.
class UnlockLandTest : public FarmSceneTest {
 protected:
  UIUnlockLand* OpenOn(int plot) {
    land(plot)->OnTap();
    return UIManager::Instance->GetWindow<UIUnlockLand>(true);
  }
  static engine::Transform* Button(UIUnlockLand* d, const char* name) {
    // The lambda calls itself, which needs a named std::function captured by reference. The search
    // goes depth first, takes the first match and gives nullptr when there is none.
    std::function<engine::Transform*(engine::Transform*)> find = [&](engine::Transform* t) -> engine::Transform* {
      if (t->name() == name) return t;
      for (engine::Transform* c : t->children())
        if (engine::Transform* f = find(c)) return f;
      return nullptr;
    };
    return find(d->transform());
  }
  int32_t Price() const { return Config().csvConfig.landUnlockCoin; }
};

TEST_F(UnlockLandTest, ExactCoinsUnlockTheTappedPlotAfterTheCloseAnimation) {
  Boot([](DataSave& d) { d.coin = 2000; });
  HoldEvents();
  // The literals below, X2000 and a balance of 0, hold only for this price.
  ASSERT_EQ(Price(), 2000);
  UIUnlockLand* d = OpenOn(4);
  EXPECT_EQ(d->txtUnlockCoin->text(), "X2000");
  d->OnBtnClick(Button(d, "btnMoney"));
  // Paid and announced only when the dialog has gone, in one store write with the plot's level.
  EXPECT_EQ(Data().coin, 2000);
  EXPECT_EQ(Data().landUpLv[4], -1);
  world.Advance(0.7f);
  EXPECT_EQ(Data().coin, 0);
  EXPECT_EQ(Data().landUpLv[4], 0);
  EXPECT_EQ(land(4)->landLv(), 0);
  EXPECT_EQ(Ctrl().dialogNums, 0);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  // A second tap during the close would have paid twice: the dialog waits for its next opening.
  EXPECT_EQ(Data().landUpLv[4], 0);
}

// No time passes between the two taps, so the second falls into the closing animation. One payment
// leaves 5000 - 2000 = 3000; two would leave 1000.
TEST_F(UnlockLandTest, SecondTapWhileClosingNeitherPaysNorUnlocksTwice) {
  Boot([](DataSave& d) { d.coin = 5000; });
  HoldEvents();
  UIUnlockLand* d = OpenOn(3);
  d->OnBtnClick(Button(d, "btnMoney"));
  d->OnBtnClick(Button(d, "btnMoney"));
  world.Advance(0.7f);
  EXPECT_EQ(Data().coin, 3000);
  EXPECT_EQ(Data().landUpLv[3], 0);
}

TEST_F(UnlockLandTest, AdvertUnlocksWithoutCoinsAndCloseUnlocksNothing) {
  // A new farm has 500 coins against a price of 2000, so the unlock by advert cannot have been
  // paid for with coins.
  Boot();
  HoldEvents();
  UIUnlockLand* d = OpenOn(3);
  d->OnBtnClick(Button(d, "btnClose"));
  world.Advance(0.7f);
  EXPECT_EQ(Data().landUpLv[3], -1);
  EXPECT_EQ(Data().coin, 500);
  // Also shows that a dialog that was closed takes taps again at its next opening.
  d = OpenOn(3);
  d->OnBtnClick(Button(d, "btnAd"));
  world.Advance(0.7f);
  EXPECT_EQ(Data().landUpLv[3], 0);
  EXPECT_EQ(Data().coin, 500);
}

TEST_F(UnlockLandTest, TooFewCoinsShowTheTipAndKeepTheDialogOpen) {
  Boot();
  HoldEvents();
  UIUnlockLand* d = OpenOn(3);
  EXPECT_NE(d->txtUnlockCoin->color, engine::Color::green());
  d->OnBtnClick(Button(d, "btnMoney"));
  EXPECT_EQ(FarmKit::counters().lastMsg, "亲！您的财富不足以解锁该地块，努力赚钱吧");
  // A refusal does not start the closing, so the player can still choose the advert or leave.
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_EQ(Data().coin, 500);
}
