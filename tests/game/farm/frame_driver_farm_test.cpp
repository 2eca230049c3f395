// The farm in a window of SDL's offscreen (or dummy) video driver, driven by the window loop's
// frame driver on a virtual timeline: an untouched still farm draws nothing, and a bird event is
// drawn in every frame from the moment the birds come into view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/ambient_motion.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/frame_driver.h"
#include "engine/game_loop.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/tween.h"
#include "game/farm/farm_scene_fixture.h"

namespace {

class WindowHost : public engine::FrameDriver::Host {
 public:
  explicit WindowHost(engine::SdlBackend* window) : mWindow(window) {}
  void Step(float dt) override { engine::GameLoop::Step(dt); }
  void Build(engine::DrawList& list) override {
    engine::Renderer::BuildDrawList(list, mWindow->width(), mWindow->height());
  }
  void Show(const engine::DrawList& list) override {
    mWindow->Draw(list);
    mWindow->Present();
  }
  bool InMotion() override { return engine::Tweens::PlayingCount() > 0; }  // as the window's

 private:
  engine::SdlBackend* mWindow;
};

class FrameDriverFarmTest : public FarmSceneTest {
 protected:
  void SetUp() override {
    const char* driver = "offscreen";
#ifdef __SANITIZE_ADDRESS__
    setenv("SDL_RENDER_DRIVER", "software", 1);  // see window_backend_test.cpp
    driver = "dummy";
#endif
    if (!engine::SdlBackend::InitVideo(driver)) GTEST_SKIP() << "no " << driver << " video driver";
    window = engine::SdlBackend::CreateWindowed("paddy test", 540, 960, false);
    if (!window) GTEST_SKIP() << "no window renderer";
    window->frameCap = false;
    engine::Screen::width = 540;
    engine::Screen::height = 960;
  }
  // Six plots growing rice for a long while: something for the birds to land on.
  void BootGrowing() {
    Boot([](DataSave& d) {
      d.landUpLv = {0, 0, 0, 0, 0, 0};
      for (int i = 0; i < DataSave::kLandCount; ++i) {
        d.landSeedLv[i] = 0;
        d.landSeedTimeRecord[i] = engine::Clock::UtcTicks() + 100000LL * App::TIMERECORD_UNIT;
      }
    });
    HoldEvents();
  }
  std::unique_ptr<engine::FrameDriver> MakeDriver(WindowHost& host) {
    engine::FramePacing pacing;
    pacing.ambientPauseAfter = 2;  // the figures hold still soon
    engine::SdlBackend* backend = window.get();
    return std::make_unique<engine::FrameDriver>(
        host, pacing, [backend](const engine::Sprite& s, const engine::UvRect& uv) { return backend->IsOpaque(s, uv); });
  }
  void TearDown() override {
    engine::AmbientMotion::Pause(false);
    window.reset();
    engine::SdlBackend::QuitVideo();
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
  }

  // Ticks the driver as the window loop does, sleeping (on the virtual timeline) until each wake-up.
  struct Count {
    int stepped = 0, drawn = 0;
    double firstDrawn = -1;
    bool fullRate = true;  // every step a frame period after the one before
  };
  Count Run(engine::FrameDriver& driver, double seconds) {
    Count c;
    const double end = now + seconds;
    double lastStep = -1;
    while (now < end) {
      const engine::FrameDriver::TickResult t = driver.Tick(now);
      if (t.stepped) {
        ++c.stepped;
        if (lastStep >= 0 && std::abs(now - lastStep - driver.pacing().framePeriod) > 1e-9) c.fullRate = false;
        lastStep = now;
      }
      if (t.drawn) {
        ++c.drawn;
        if (c.firstDrawn < 0) c.firstDrawn = now;
      }
      now = std::max(now, t.wakeAt);
    }
    return c;
  }

  std::unique_ptr<engine::SdlBackend> window;
  double now = 1000;
};

TEST_F(FrameDriverFarmTest, AnUntouchedFreshFarmComesToRestAndDrawsNothing) {
  Boot();
  HoldEvents();
  WindowHost host(window.get());
  auto driver = MakeDriver(host);
  const Count start = Run(*driver, 4);
  EXPECT_GT(start.drawn, 60) << "the farmer moves until ambient motion pauses";
  ASSERT_TRUE(engine::AmbientMotion::paused());
  const int64_t built = driver->framesBuilt();
  const Count still = Run(*driver, 5);
  EXPECT_EQ(still.drawn, 0);
  EXPECT_LE(still.stepped, 51) << "the loop wakes only every rest probe";
  EXPECT_EQ(driver->framesBuilt() - built, still.stepped) << "and looks once a wake-up: nothing is in motion";
  EXPECT_TRUE(driver->resting());
}

TEST_F(FrameDriverFarmTest, ABirdEventIsDrawnInEveryFrameFromTheMomentTheBirdsShow) {
  BootGrowing();
  WindowHost host(window.get());
  auto driver = MakeDriver(host);
  Run(*driver, 4);
  ASSERT_TRUE(engine::AmbientMotion::paused());
  // The growing plots' countdowns turn once a second; nothing else moves.
  const Count still = Run(*driver, 3);
  EXPECT_LE(still.drawn, 4);
  EXPECT_LE(still.stepped, 31 + 4 * driver->pacing().settleFrames);

  game()->RandomEventDiveBirdEnter();
  ASSERT_FALSE(game()->birdList.empty());
  const double sent = now;
  Count flight = Run(*driver, 0.2);
  ASSERT_GE(flight.firstDrawn, 0) << "the birds were never drawn";
  EXPECT_LE(flight.firstDrawn - sent, driver->pacing().restProbe + 1e-9) << "the rest probe sees the birds come";
  // From the first frame that shows them, the flight runs at the full rate and each frame is drawn.
  flight = Run(*driver, 0.6);
  EXPECT_GE(flight.stepped, 35);
  EXPECT_EQ(flight.drawn, flight.stepped) << "a frame of the flight was computed but not drawn";
  EXPECT_TRUE(flight.fullRate);
}

}  // namespace
