// The farm scene as built by code: the names the game and the driver reach, unique tappable names,
// and a layout that stays on screen from tall phones to tablets.
#include <gtest/gtest.h>

#include <map>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/scenes/game_scene.h"

using engine::GameObject;

namespace {

// Screen size in pixels for one run. SetUp copies it to engine::Screen, and the run's name is made
// from it, so 720 by 1280 runs as 720x1280.
struct ScreenSize {
  int w, h;
};

// Built from two opposite corners, 0 for the low x and y and 2 for the high ones, so it holds for
// unrotated rects only. The corners are not converted to pixels: compare the results with each
// other, not with Screen::width. The name must exist and have a RectTransform.
engine::Rect ScreenRectOf(const char* name) {
  auto* rt = GameObject::Find(name)->GetComponent<engine::RectTransform>();
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  return engine::Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

}  // namespace

class GameSceneTest : public FarmSceneTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // Each case calls Boot itself, after this, so the farm comes up at the size under test.
  void SetUp() override {
    engine::Screen::width = GetParam().w;
    engine::Screen::height = GetParam().h;
  }
  // These values are static and outlive the test object. A debug flag left on would reach the next
  // case, where the names test expects no btnInitData.
  void TearDown() override {
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
    GameScene::showDebugButton = false;
  }
};

TEST_P(GameSceneTest, TappableNamesAreUniqueAndOnScreen) {
  Boot();
  HoldEvents();
  std::map<std::string, int> names;
  for (const engine::Tappable& t : engine::Input::Tappables()) {
    names[t.object->name()]++;
    EXPECT_GE(t.screen.x, 0) << t.path;
    EXPECT_LE(t.screen.x, GetParam().w) << t.path;
    EXPECT_GE(t.screen.y, 0) << t.path;
    EXPECT_LE(t.screen.y, GetParam().h) << t.path;
    // What the list offers is what a tap there reaches.
    const engine::TapResult probe = engine::Input::Probe(t.screen);
    EXPECT_EQ(probe.target, t.object) << t.path << " probed " << probe.path;
  }
  // operator[] gives 0 for a name that was not listed, so a missing object fails here just as a
  // duplicate does.
  for (const char* name : {"seedRoot", "landRoot", "houseRoot", "signRoot", "headerMask", "btnTitleRoot", "taskRoot",
                           "land0", "land5", "house", "car", "skin", "cat"})
    EXPECT_EQ(names[name], 1) << name;
  EXPECT_EQ(GameObject::Find("landRoot")->transform()->parent()->name(), "bottomBar");
  EXPECT_NE(GameObject::Find("Farm/Lands"), nullptr);
  // The speed-up sprite takes no tap while the fields are empty.
  EXPECT_EQ(names["btn_adGain"], 0);
  EXPECT_EQ(names["btnInitData"], 0);
}

TEST_P(GameSceneTest, HudBarsDoNotOverlapAndFitTheCanvas) {
  Boot();
  const engine::Rect canvas = ScreenRectOf("Canvas");
  const engine::Rect top = ScreenRectOf("topBar");
  const engine::Rect task = ScreenRectOf("taskRoot");
  const engine::Rect bottom = ScreenRectOf("bottomBar");
  // y grows upward: a bar's y is its lower edge and y + height its upper one. The canvas edges get
  // half a unit of slack for rounding, while the gaps between the bars must be real, with none.
  EXPECT_LE(top.y + top.height, canvas.y + canvas.height + 0.5f);
  EXPECT_GE(bottom.y, canvas.y - 0.5f);
  EXPECT_GT(top.y, task.y + task.height);
  EXPECT_GT(task.y, bottom.y + bottom.height);
  EXPECT_GE(top.x, canvas.x - 0.5f);
  EXPECT_LE(top.x + top.width, canvas.x + canvas.width + 0.5f);
}

TEST_P(GameSceneTest, WipeButtonOnlyWithDebug) {
  // Set before Boot, so the flag is already on when the scene comes up.
  GameScene::showDebugButton = true;
  Boot();
  GameObject* wipe = GameObject::Find("btnInitData");
  ASSERT_NE(wipe, nullptr);
  EXPECT_TRUE(wipe->activeInHierarchy());
}

// The bottom row's countdown shows whole above the task bar (it used to sit half under it on 9:16).
TEST_P(GameSceneTest, TheBottomRowsCountdownClearsTheTaskBar) {
  Boot();
  auto* hudCanvas = GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
  engine::Vector3 task[4], tip[4];
  GameObject::Find("taskRoot")->GetComponent<engine::RectTransform>()->GetWorldCorners(task);
  GameObject::Find("Farm/Lands/land4")->transform()->Find("canvas/growthTip")->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(tip);
  // The task bar hangs on the HUD canvas and the countdown in the farm's world, so their corners
  // compare only as screen pixels, each through its own conversion. Corner 1 is an upper one,
  // corner 0 a lower one.
  const float taskTop = hudCanvas->WorldToScreenPoint(task[1]).y;
  const float tipBottom = engine::Camera::main()->WorldToScreenPoint(tip[0]).y;
  EXPECT_GT(tipBottom, taskTop) << "screen pixels from the bottom";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{540, 960}, ScreenSize{1080, 2340},
                                           ScreenSize{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });
