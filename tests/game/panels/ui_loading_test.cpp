// The loading screen on the real scene builder: bar progress, the hand-over to the farm in the White
// mode, the login path of the Normal mode, and the layout on phones from 9:19.5 to 3:4.
#include "game/panels/ui_loading.h"

#include <gtest/gtest.h>
#include "engine/render/draw_list.h"
#include "engine/render/text_contrast.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/renderer.h"

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game_loop.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/game_state_fixture.h"
#include "game/scenes/loading_scene.h"
#include "game/services/audio_manager.h"

using engine::GameObject;

namespace {

// Runs the real loading screen against a stub farm scene whose load is a list of empty steps, so
// the bar's progress can be predicted frame by frame. A test sets the game mode, opens the scene
// and then advances frames; the screen starts on the first frame, not on opening. White mode
// switches scenes by itself, while Normal mode holds the loaded farm back until the login tap. The
// last two tests rebuild everything for several screen sizes to measure layout and text contrast.
constexpr int kFarmLoadSteps = 4;  // the stand-in farm reports 0.225, 0.45, 0.675, 0.9

class LoadingTest : public GameStateTest {
 protected:
  void SetUp() override {
    // The screen size is static and the layout tests change it, so it is set again for each test.
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
    engine::SceneManager::ClearRegistrations();
    LoadingScene::Register();
    // Four steps share the range up to 0.9, the point where a loaded scene waits for activation,
    // so each adds 0.225.
    std::vector<std::function<void()>> steps(kFarmLoadSteps, [] {});
    engine::SceneManager::RegisterScene(UILoading::kGameScene, [] { GameObject::Create("FarmStub"); }, steps);
  }
  void TearDown() override { engine::SceneManager::ClearRegistrations(); }

  // The canvas exists as soon as LoadScene returns, but no frame has run yet. Tests use this gap
  // to look at the state before the start-up.
  void Open() {
    engine::SceneManager::LoadScene(LoadingScene::kName);
    GameObject* canvas = GameObject::Find("LoadingCanvas");
    ASSERT_NE(canvas, nullptr);
    loading = canvas->GetComponent<UILoading>();
    ASSERT_NE(loading, nullptr);
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
  float Fill() const { return loading->imgBar->fillAmount; }

  // A tap through the normal routing at the object's place on screen.
  static engine::TapResult Tap(const std::string& name) {
    // Sends the tap to the named object's screen position, so the input system decides what is hit
    // there. A name that is not tappable fails the test and returns an empty result.
    for (const engine::Tappable& t : engine::Input::Tappables())
      if (t.object->name() == name) return engine::Input::TapAt(t.screen);
    ADD_FAILURE() << "nothing tappable named " << name;
    return {};
  }
  static std::string LastClip() {
    auto clip = AudioManager::Instance().audioClip;
    return clip ? clip->name() : "";
  }

  // Belongs to the loading scene and dies with it, so it must not be read once another scene is
  // active.
  UILoading* loading = nullptr;
};

}  // namespace

TEST_F(LoadingTest, WhiteModeFillsTheBarAndHandsOverWithoutATap) {
  Open();
  EXPECT_FALSE(App::isInit) << "the start-up runs when the screen starts, not when it is built";
  std::vector<float> fills;
  // The limit of five frames ends the loop even if the hand-over never comes. The fifth frame is
  // the one that reaches 0.9 and changes the scene.
  for (int frame = 0; frame < 5 && Scene() == LoadingScene::kName; ++frame) {
    world.Frame();
    EXPECT_TRUE(App::isInit);
    // The frame that changes the scene also destroys the screen, so reading the bar afterwards
    // would use a dead pointer. That leaves four recorded values.
    if (Scene() != LoadingScene::kName) break;  // the screen is gone with its scene
    fills.push_back(Fill());
    EXPECT_FALSE(loading->trsWxRoot->gameObject()->activeSelf()) << "White never shows the login panel";
  }
  // The fourth frame reports 0.675; at 0.9 the bar jumps to full and the farm is let in.
  const std::vector<float> expected = {0, 0.225f, 0.45f, 0.675f};
  // Stops here if the lengths differ, because the loop below indexes both vectors by the same
  // counter.
  ASSERT_EQ(fills.size(), expected.size());
  for (size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-6f) << "frame " << i + 1;
  EXPECT_EQ(Scene(), UILoading::kGameScene);
  EXPECT_NE(GameObject::Find("FarmStub"), nullptr);
  EXPECT_EQ(GameObject::Find("LoadingCanvas"), nullptr);
}

TEST_F(LoadingTest, NormalModeWaitsForTheAgreementAndTheLoginTap) {
  App::GameCtrl().gameMode(E_GameMode::Normal);
  Open();
  // The first frame reports 0 and each of the next four finishes one step, so five frames bring
  // the load to 0.9.
  world.Frames(kFarmLoadSteps + 1);
  // The bar is full although the load itself still stands at 0.9, as checked further down.
  EXPECT_EQ(Fill(), 1.0f);
  EXPECT_FALSE(loading->trsImgBarRoot->gameObject()->activeSelf());
  EXPECT_TRUE(loading->trsWxRoot->gameObject()->activeInHierarchy());
  EXPECT_FALSE(loading->tgAgreement->isOn()) << "the check box always starts cleared";
  // A long wait without input shows that no timer lets the player in.
  world.Frames(120);
  EXPECT_EQ(Scene(), LoadingScene::kName) << "the loaded farm waits at 0.9";
  EXPECT_FLOAT_EQ(loading->mAysncLoad->progress(), 0.9f);

  // Without the tick: "unClick" and the message, and the screen stays.
  EXPECT_EQ(Tap("btnLogin").kind, engine::TapResult::Kind::Hit);
  EXPECT_EQ(LastClip(), "unClick");
  GameObject* tip = GameObject::Find("UIMsgTip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetComponentInChildren<engine::Text>()->text(), "请勾选用户协议!");
  world.Frames(10);
  EXPECT_EQ(Scene(), LoadingScene::kName);

  Tap("tgAgreement");
  EXPECT_TRUE(loading->tgAgreement->isOn());
  Tap("btnLogin");
  EXPECT_EQ(LastClip(), "click");
  // One frame after the accepted tap is enough for the scene to change.
  world.Frame();
  EXPECT_EQ(Scene(), UILoading::kGameScene);
}

TEST_F(LoadingTest, ButtonsOtherThanLoginAreIgnored) {
  App::GameCtrl().gameMode(E_GameMode::Normal);
  Open();
  world.Frames(kFarmLoadSteps + 1);
  // With the agreement ticked, the button's name is the only thing left that can hold the login
  // back.
  loading->tgAgreement->SetIsOn(true);
  GameObject* other = GameObject::Create("btnClose");
  loading->OnBtnClick(other->transform());
  loading->OnBtnClick(nullptr);
  // A real login changes the scene within one frame, so three frames would reveal a wrongly
  // accepted button.
  world.Frames(3);
  EXPECT_EQ(Scene(), LoadingScene::kName);
}

TEST_F(LoadingTest, NoFarmSceneLeavesTheScreenUpAndLogs) {
  // Removes the farm that SetUp registered and puts back only the loading scene, so there is
  // nothing to load.
  engine::SceneManager::ClearRegistrations();
  LoadingScene::Register();
  Open();
  // As many frames as White mode needs to reach the farm when it is registered.
  world.Frames(5);
  EXPECT_EQ(Scene(), LoadingScene::kName);
  EXPECT_EQ(loading->mAysncLoad, nullptr);
}

// Every part of the screen stays inside the canvas, from tall phones to a tablet.
TEST_F(LoadingTest, LayoutFitsFromTallPhonesToTablets) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 960}, Size{1080, 2340}, Size{1536, 2048}, Size{720, 1280}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    engine::Screen::width = size.w;
    engine::Screen::height = size.h;
    // Set again for each size, because the services are forgotten at the end of every pass.
    App::GameCtrl().gameMode(E_GameMode::Normal);
    Open();
    world.Frame();
    // After a single frame the load is not finished and the login panel is still hidden, so it is
    // switched on by hand to be measured.
    loading->trsWxRoot->gameObject()->SetActive(true);
    auto* canvas = loading->GetComponent<engine::Canvas>();
    canvas->UpdateRect(size.w, size.h);
    // The corners are compared in canvas units, not in screen pixels. Half a unit of tolerance
    // absorbs rounding.
    const engine::Vector2 units = canvas->size();
    for (const char* name : {"bg/logo", "imgBarRoot", "wxRoot", "btnLogin", "tgAgreement", "txtAgreement"}) {
      engine::Transform* t = loading->transform()->Find(name);
      // Some names sit under the login panel and not directly under the canvas, so the panel is
      // searched second.
      if (t == nullptr) t = loading->trsWxRoot->Find(name);
      ASSERT_NE(t, nullptr) << name;
      engine::Vector3 c[4];
      t->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
      // Corner 0 is the bottom left and corner 2 the top right, so these two are enough to bound
      // the rectangle.
      EXPECT_GE(c[0].x, -0.5f) << name;
      EXPECT_GE(c[0].y, -0.5f) << name;
      EXPECT_LE(c[2].x, units.x + 0.5f) << name;
      EXPECT_LE(c[2].y, units.y + 0.5f) << name;
    }
    // The login panel lies over the bar group's place (only one shows), under the logo.
    engine::Vector3 logo[4], panel[4];
    loading->transform()->Find("bg/logo")->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(logo);
    loading->trsWxRoot->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(panel);
    // y grows upwards, so the panel's top edge must lie below the logo's bottom edge.
    EXPECT_LT(panel[2].y, logo[0].y);
    GameStateTest::ForgetServices();
    // Destroys the screen, which leaves the loading pointer stale until the next pass calls Open
    // again.
    engine::GameLoop::ResetWorld();
  }
}

// The loading and login screens read at every screen shape: each text against what is drawn behind
// it, as the driver's contrast check measures the farm.
TEST_F(LoadingTest, TheLoadingAndLoginTextsRead) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 960}, Size{1080, 2340}, Size{1536, 2048}}) {
    for (bool login : {false, true}) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + (login ? " login" : " loading"));
      engine::Screen::width = size.w;
      engine::Screen::height = size.h;
      App::GameCtrl().gameMode(login ? E_GameMode::Normal : E_GameMode::White);
      Open();
      // The login panel appears only once the load is complete, so it needs five frames; the bar
      // is there after one.
      world.Frames(login ? kFarmLoadSteps + 1 : 1);
      engine::DrawList list;
      engine::Renderer::BuildDrawList(list, size.w, size.h);
      auto strip = engine::SdlBackend::CreateSoftware(size.w, 128);
      strip->SetArtScale(engine::ReferenceArtScale(size.w, size.h));
      int judged = 0;
      for (const engine::TextContrast& t : engine::MeasureTextContrast(list, size.w, size.h, *strip)) {
        judged += t.hidden ? 0 : 1;
        EXPECT_FALSE(t.low()) << t.text << " " << t.ratio << ":1";
      }
      // Hidden texts are not counted. Without this check a screen that drew no text would pass the
      // loop above.
      EXPECT_GE(judged, 1);
      GameStateTest::ForgetServices();
      engine::GameLoop::ResetWorld();
    }
  }
}
