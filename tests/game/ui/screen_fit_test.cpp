/*
 * Runs the camera, canvas, sprite and safe-area fits together on a faked screen and checks what
 * they leave behind. FitScreen builds a small scene for one size and device model, lets it run a
 * frame and returns the fitted values as a Fit. The first test compares them with a table, and the
 * second counts the log lines written along the way. Screen and SystemInfo are static state shared
 * with other tests, so they have to be set before the scene wakes and put back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/testing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/camera_auto_fit.h"
#include "game/ui/canvas_auto_fit.h"
#include "game/ui/sprite_auto_fit.h"
#include "game/ui/ui_safe_area.h"

using namespace engine;

namespace {

struct Fit {
  float cameraSize;
  float canvasMatch;
  Vector3 spriteScale;
  bool insets;
};

// The scene's own values before fitting: camera 6.4 (1280 reference pixels high), match 0.5
// (so that both outcomes are visible), safe area with offsets set in the scene.
Fit FitScreen(int width, int height, const std::string& model) {
  Screen::width = width;
  Screen::height = height;
  SystemInfo::deviceModel = model;
  TestWorld world;
  // The three root objects start inactive, so the fits don't wake until the whole scene is wired
  // and the starting values are in place.
  auto* camGo = GameObject::Create("Main Camera", nullptr, false);
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 6.4f;
  camGo->AddComponent<CameraAutoFit>();
  auto* canvasGo = GameObject::Create("Canvas", nullptr, false);
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<CanvasAutoFit>();
  // Created active, but under an inactive canvas, so it comes to life together with the canvas.
  auto* safeGo = GameObject::Create("SafeArea", canvasGo->transform(), true);
  auto* rect = safeGo->AddComponent<RectTransform>();
  rect->Stretch();
  rect->SetOffsetMin({5, 5});
  rect->SetOffsetMax({-5, -5});
  safeGo->AddComponent<UISafeArea>();
  auto* bg = GameObject::Create("bg", nullptr, false);
  bg->AddComponent<SpriteAutoFIt>();
  camGo->SetActive(true);
  canvasGo->SetActive(true);
  bg->SetActive(true);
  world.Frame();  // the canvas fit runs before the first frame
  // Copied out while the world is still alive, because the objects don't outlast this function.
  Fit out{cam->orthographicSize, scaler->matchWidthOrHeight, bg->transform()->localScale(), false};
  // Insets count as applied when the bottom edge moves up by 34 and the top edge down by 52, with
  // the scene's own 5s gone.
  out.insets = rect->offsetMin() == Vector2(0, 34) && rect->offsetMax() == Vector2(0, -52);
  if (!out.insets) {
    EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));  // ordinary screens clear the offsets set in the scene
  }
  // These statics outlive the world, and without the reset the next test would start on this
  // case's screen.
  Screen::width = 720;
  Screen::height = 1280;
  SystemInfo::deviceModel = "Desktop";
  return out;
}

}  // namespace

TEST(ScreenFit, ScreensOfTheCommonPhonesAndATablet) {
  struct Case {
    int w, h;
    const char* model;
    Fit want;
  };
  // A screen taller than 9:16 grows the camera and the sprite's height by the same factor:
  // 2160/1080 = 2, over 16/9 gives 1.125, and 6.4 * 1.125 = 7.2. A wider one keeps the camera and
  // grows the sprite's width: 0.75 / 0.5625 = 1.3333.
  const Case cases[] = {
      {1080, 1920, "Desktop", {6.4f, 0, {1, 1, 1}, false}},          // exactly 9:16
      {1080, 2160, "Desktop", {7.2f, 0, {1, 1.125f, 1}, true}},      // 1:2 counts as notched
      {1536, 2048, "Desktop", {6.4f, 1, {1.3333334f, 1, 1}, false}},  // a tablet
      {1080, 2340, "Desktop", {7.8f, 0, {1, 1.21875f, 1}, true}},
      {1080, 1920, "iPhone11,2", {6.4f, 0, {1, 1, 1}, true}},         // notched model on a 9:16 screen
      {1080, 1920, "iPhone11,2 ", {6.4f, 0, {1, 1, 1}, false}},       // models compare exactly
  };
  for (const auto& c : cases) {
    Fit got = FitScreen(c.w, c.h, c.model);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.model);
    EXPECT_NEAR(got.cameraSize, c.want.cameraSize, 1e-5f);
    EXPECT_EQ(got.canvasMatch, c.want.canvasMatch);
    EXPECT_NEAR(got.spriteScale.x, c.want.spriteScale.x, 1e-5f);
    EXPECT_NEAR(got.spriteScale.y, c.want.spriteScale.y, 1e-5f);
    EXPECT_EQ(got.spriteScale.z, 1);
    EXPECT_EQ(got.insets, c.want.insets);
  }
}

TEST(ScreenFit, EachFitWritesTheRatioLine) {
  LogCapture log;
  FitScreen(1080, 2160, "Desktop");
  int lines = 0;
  // The comparison adds 1 for a matching line and 0 otherwise; 0.5 is width over height, 1080 /
  // 2160.
  for (const auto& l : log.lines()) lines += l.text == "canvasScaler = 0.5  screenW = 1080   screenH = 2160";
  EXPECT_EQ(lines, 3);  // camera, canvas and sprite
}
