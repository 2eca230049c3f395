// Touching the farm: a plot takes taps on its crop as well as its soil, and tappable sprites give
// a little while pressed.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/ui/press_feedback.h"

using engine::GameObject;

namespace {

engine::Vector2 ScreenOf(engine::Vector3 world) {
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

}  // namespace

class PlotTouchTest : public FarmSceneTest {};

TEST_F(PlotTouchTest, ThePlotTakesTapsOnItsRipeEars) {
  Boot();
  HoldEvents();
  // 1.4 plot units above the middle: above the soil, among the ears of a ripe crop.
  for (int i : {0, 2, 4}) {
    GameObject* plot = land(i)->gameObject();
    const engine::Vector3 ears = plot->transform()->TransformPoint(engine::Vector3(0, 1.4f, 0));
    const engine::TapResult r = engine::Input::Probe(ScreenOf(ears));
    EXPECT_EQ(r.target, plot) << "land" << i << " probed " << r.path;
  }
}

TEST_F(PlotTouchTest, TappableSpritesGiveWhilePressed) {
  Boot();
  HoldEvents();
  for (const char* name : {"Farm/Lands/land0", "Farm/house", "Farm/car", "Farm/cat"}) {
    SCOPED_TRACE(name);
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->GetComponent<PressFeedback>(), nullptr);
    const engine::Vector3 rest = go->transform()->localScale();
    engine::Vector2 at;
    for (const engine::Tappable& t : engine::Input::Tappables())
      if (t.object == go) at = t.screen;
    engine::Input::PointerDown(at);
    EXPECT_LT(go->transform()->localScale().x, rest.x);
    engine::Input::PointerUp(at);
    EXPECT_EQ(go->transform()->localScale().x, rest.x);
    EXPECT_EQ(go->transform()->localScale().y, rest.y);
  }
}

// Every button on the farm's HUD shows its press: its own picture darkens (so it must be visible),
// or it gives a little.
TEST_F(PlotTouchTest, EveryHudButtonShowsItsPress) {
  Boot();
  HoldEvents();
  int buttons = 0;
  for (engine::Button* b : GameObject::Find("Canvas")->GetComponentsInChildren<engine::Button>(false)) {
    ++buttons;
    const bool darkens = b->targetGraphic && b->targetGraphic->color.a > 0.1f;
    EXPECT_TRUE(darkens || b->gameObject()->GetComponent<PressFeedback>()) << b->gameObject()->name();
  }
  EXPECT_GE(buttons, 7);
}
