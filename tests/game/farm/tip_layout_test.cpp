// Where the coin tips and the title's level land on the real HUD: nothing starts off screen or
// lands on the text it belongs to. Boxes are in the canvas's world units.
#include <gtest/gtest.h>

#include <vector>

#include "engine/application.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/farm/ui_coin_tip.h"

using engine::GameObject;

namespace {

// Corner 0 serves as the minimum and corner 2 as the one opposite, so the result holds only for
// boxes that are neither rotated nor mirrored.
engine::Rect Box(engine::RectTransform* rt) {
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  return engine::Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}
// The name must belong to an object of the booted scene that has a RectTransform, so call this
// after Boot.
engine::Rect Box(const char* name) { return Box(GameObject::Find(name)->GetComponent<engine::RectTransform>()); }
// The comparisons are strict: boxes that only share an edge, such as 0 to 10 and 10 to 20, do not
// overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Inactive children are left out, so a tip counts only once its delay has run out and until its
// flight ends.
std::vector<UICoinTip*> ShownTips() {
  std::vector<UICoinTip*> tips;
  for (engine::Transform* t : FarmKit::tipRoot()->children())
    if (auto* tip = t->gameObject()->GetComponent<UICoinTip>(); tip && t->gameObject()->activeSelf()) tips.push_back(tip);
  return tips;
}

}  // namespace

class TipLayoutTest : public FarmSceneTest {
 protected:
  // The screen size is static, so the 540 x 960 of one test would otherwise carry over into the
  // next.
  void TearDown() override {
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
  }
};

TEST_F(TipLayoutTest, ALeftPlotsHarvestTipStartsOnScreenWithItsAmountOnAPill) {
  // Set before Boot, so that the scene is built at this size.
  engine::Screen::width = 540;
  engine::Screen::height = 960;
  Boot();
  HoldEvents();
  const engine::Rect canvas = Box("Canvas");
  // 100 to the left of the left column's plot, as a harvest shows it; a large amount.
  const engine::Vector3 plot = land(0)->transform()->position();
  // The tip is asked for only 20 units inside the left edge, where a centred pill wider than 40
  // units would stick out. The delay of 0.01 s is over within the 0.05 s that follow.
  FarmKit::CoinTip(123456, FarmKit::tipRoot(), engine::Vector3(canvas.xMin() + 20, plot.y, 0), 1.2f, 0.01f);
  world.Advance(0.05f);
  const std::vector<UICoinTip*> tips = ShownTips();
  ASSERT_EQ(tips.size(), 1u);
  ASSERT_NE(tips[0]->trsBg, nullptr);
  const engine::Rect pill = Box(tips[0]->trsBg);
  EXPECT_GE(pill.xMin(), canvas.xMin());
  EXPECT_LE(pill.xMax(), canvas.xMax());
  const engine::Rect amount = Box(tips[0]->txtInfo->GetComponent<engine::RectTransform>());
  // preferredWidth is in the text's own units, while the boxes are in world units. The tip's lossy
  // scale, which includes the 1.2 it was shown with, converts one into the other.
  EXPECT_GE(pill.xMax(), amount.xMin() + tips[0]->txtInfo->preferredWidth() * tips[0]->transform()->lossyScale().x)
      << "the pill reaches past the amount";
}

TEST_F(TipLayoutTest, TheTaskRewardTipRisesClearOfTheTaskName) {
  // A gain equal to the target makes the task complete, which HandleTaskComplete needs before it
  // pays and shows a tip.
  Boot([](DataSave& d) {
    d.taskSeedId = 0;
    d.taskGainValue = 5;
    d.taskTargetValue = 5;
    d.taskRewardValue = 40;
  });
  HoldEvents();
  const engine::Rect task = Box("taskRoot");
  hud()->HandleTaskComplete();
  world.Advance(0.05f);
  bool seen = false;
  // The tip is picked by its text, so other tips on screen do not matter. Without the flag the
  // test would pass unchecked if no "+40" appeared.
  for (UICoinTip* tip : ShownTips())
    if (tip->txtInfo->text() == "+40") {
      seen = true;
      EXPECT_FALSE(Overlap(Box(tip->trsBg), task)) << "the tip starts on the task bar";
    }
  EXPECT_TRUE(seen);
}

TEST_F(TipLayoutTest, ThePriceTipUnderTheCounterEndsClearOfIt) {
  Boot();
  HoldEvents();
  const engine::Rect counter = Box("moneyRoot");
  App::DataManager().CoinDirty(-480);  // the record's own tip, one second later, under the counter
  world.Advance(1.05f);
  std::vector<UICoinTip*> tips = ShownTips();
  ASSERT_EQ(tips.size(), 1u);
  UICoinTip* tip = tips[0];
  // By now the tip is about 0.95 s into its flight. That is late enough to have finished rising
  // and early enough not to have gone back to the pool, where its box would say nothing; the
  // assertion below guards this.
  world.Advance(0.9f);  // risen all the way
  ASSERT_TRUE(tip->gameObject()->activeSelf());
  EXPECT_FALSE(Overlap(Box(tip->trsBg), counter));
}

TEST_F(TipLayoutTest, TheTitleLevelSitsInsideItsBadge) {
  Boot();
  const engine::Rect badge = Box("titleBadge");
  const engine::Rect level = Box("txtTitleLv");
  // All four edges are compared, and a level that just touches the edge of the badge still counts
  // as inside.
  EXPECT_GE(level.yMin(), badge.yMin());
  EXPECT_LE(level.yMax(), badge.yMax());
  EXPECT_GE(level.xMin(), badge.xMin());
  EXPECT_LE(level.xMax(), badge.xMax());
}
