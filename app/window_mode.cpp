#include "app/window_mode.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_boot.h"
#include "app/window_size.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/frame_driver.h"
#include "engine/game_loop.h"
#include "engine/input_sdl.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/scenes/game_scene.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {

constexpr const char* kTitle = "稻香小农场";
constexpr float kScreenshotFps = 60;

// Ctrl-C and SIGTERM end the game as closing the window does. The signals stay blocked (SDL's
// threads inherit the mask) and are taken off once a frame, so no X11 call is ever interrupted.
class QuitSignals {
 public:
  QuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sigemptyset(&mSet);
    sigaddset(&mSet, SIGINT);
    sigaddset(&mSet, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &mSet, &mOld);
  }
  ~QuitSignals() { pthread_sigmask(SIG_SETMASK, &mOld, nullptr); }
  bool Received() {
    sigset_t pending;
    if (sigpending(&pending) != 0 || (!sigismember(&pending, SIGINT) && !sigismember(&pending, SIGTERM)))
      return false;
    const timespec now{0, 0};
    sigtimedwait(&mSet, nullptr, &now);
    return true;
  }

 private:
  sigset_t mSet, mOld;
};

// While minimised the game is paused: wait for the window to come back instead of running frames.
bool WaitWhilePaused(engine::SdlBackend* window, QuitSignals& signals) {
  while (engine::Application::isPaused()) {
    SDL_WaitEventTimeout(nullptr, 250);
    if (!engine::SdlInput::Pump(window) || signals.Received()) return false;
  }
  return true;
}

// With --debug, a line whenever a window of the window manager opens or closes (the window
// tests watch for them).
class WindowWatch {
 public:
  void Check() {
    std::vector<std::string> open;
    if (UIManager* manager = UIManager::Instance.get())
      for (engine::Transform* child : manager->transform()->children())
        if (child->gameObject()->activeSelf()) open.push_back(child->name());
    for (const std::string& name : open)
      if (std::find(mOpen.begin(), mOpen.end(), name) == mOpen.end()) engine::Log::Info("window opened: " + name);
    for (const std::string& name : mOpen)
      if (std::find(open.begin(), open.end(), name) == open.end()) engine::Log::Info("window closed: " + name);
    mOpen = std::move(open);
  }

 private:
  std::vector<std::string> mOpen;
};

// The window's side of the frame driver: the game loop steps, the draw list is built at the
// window's size and drawn by its backend.
class WindowHost : public engine::FrameDriver::Host {
 public:
  explicit WindowHost(engine::SdlBackend* window) : mWindow(window) {}
  void Step(float dt) override { engine::GameLoop::Step(dt); }
  void Build(engine::DrawList& list) override {
    engine::Screen::width = mWindow->width();
    engine::Screen::height = mWindow->height();
    engine::Renderer::BuildDrawList(list, mWindow->width(), mWindow->height());
  }
  void Show(const engine::DrawList& list) override {
    mWindow->Draw(list);
    mWindow->Present();
  }
  // Pop-ups, flights and tips move by tweens; a resting farm has none running.
  bool InMotion() override { return engine::Tweens::PlayingCount() > 0; }

 private:
  engine::SdlBackend* mWindow;
};

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Tells the driver about touches and a lost picture as the events arrive.
class InputWatch {
 public:
  explicit InputWatch(engine::FrameDriver& driver) : mDriver(driver) { SDL_AddEventWatch(&InputWatch::Watch, this); }
  ~InputWatch() { SDL_DelEventWatch(&InputWatch::Watch, this); }

 private:
  static int Watch(void* self, SDL_Event* e) {
    engine::FrameDriver& driver = static_cast<InputWatch*>(self)->mDriver;
    if (e->type == SDL_WINDOWEVENT &&
        (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      driver.OnExposed();
    // A mouse passing over the window is no touch: it wakes the loop (a hover may show) but
    // does not hold the ambient motion off.
    if (e->type == SDL_MOUSEMOTION && e->motion.state == 0)
      driver.Wake(SteadySeconds());
    else if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP || e->type == SDL_MOUSEMOTION ||
             e->type == SDL_MOUSEWHEEL || e->type == SDL_FINGERDOWN || e->type == SDL_FINGERUP ||
             e->type == SDL_FINGERMOTION || e->type == SDL_KEYDOWN)
      driver.OnInput(SteadySeconds());
    return 0;
  }
  engine::FrameDriver& mDriver;
};

// Sleeps in the event queue until `wakeAt` or the first event, whichever comes first.
void WaitForEvents(double wakeAt) {
  const double left = wakeAt - SteadySeconds();
  if (left <= 0) return;
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000)));
}

void Shutdown() {
  engine::Application::Quit();  // OnApplicationQuit everywhere
  engine::GameLoop::FlushDestroyed();
  engine::Prefs::Install(nullptr);  // closes the store: every write is on disk
}

}  // namespace

bool CheckFont() {
  std::string error;
  if (!engine::Font::Locate(&error).empty()) return true;
  std::cerr << "paddy: " << (error.empty() ? "the game's font is missing: install fonts-wqy-microhei" : error)
            << std::endl;
  return false;
}

int RunWindow(const Options& options) {
  if (!options.debug) engine::Log::SetMinLevel(engine::LogLevel::Warning);
  if (!CheckFont()) return 1;
  QuitSignals signals;
  if (!engine::SdlBackend::InitVideo()) {
    std::cerr << "paddy: no display to open a window on (try --headless or --screenshot FILE)" << std::endl;
    return 1;
  }
  // The store before the window: a farm that is open elsewhere or cannot be read opens no game.
  if (const StoreSetup setup = InstallPrefStore(options); !setup.ok) {
    std::cerr << "paddy: " << setup.message << std::endl;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, setup.playerText.c_str(), nullptr);
    SDL_Quit();
    return 1;
  }
  engine::SdlInput::Init();
  const WindowSize size = options.sizeGiven ? WindowSize{options.width, options.height} : DefaultWindowSize();
  std::unique_ptr<engine::SdlBackend> window =
      engine::SdlBackend::CreateWindowed(kTitle, size.width, size.height, true);
  if (!window) {
    std::cerr << "paddy: the window could not be opened" << std::endl;
    return 1;
  }
  // The screen fits run once, when the scenes come up, for the window's shape at the start; the
  // player may resize the window, and the whole picture scales with it, letterboxed.
  window->SetLogicalSize(window->width(), window->height());
  engine::Log::Info(std::string("window ") + std::to_string(window->width()) + "x" +
                    std::to_string(window->height()) + (window->vsync() ? " with vsync" : " capped at 60 fps"));

  GameScene::showDebugButton = options.debug;  // one stray tap on it wipes the farm
  engine::Clock::UseReal();
  SeedRandom(options);
  engine::Screen::width = window->width();
  engine::Screen::height = window->height();
  if (options.scene)
    StartScene(*options.scene);
  else
    StartGame();

  window->frameCap = false;  // the driver paces the frames
  WindowHost host(window.get());
  engine::SdlBackend* backend = window.get();
  engine::FrameDriver driver(host, engine::FramePacing(), [backend](const engine::Sprite& s, const engine::UvRect& uv) {
    return backend->IsOpaque(s, uv);
  });
  InputWatch inputs(driver);
  WindowWatch windows;
  bool farmLogged = false;
  double wakeAt = 0;
  while (!engine::Application::quitRequested() && !signals.Received()) {
    WaitForEvents(wakeAt);
    if (!engine::SdlInput::Pump(window.get())) break;
    if (engine::Application::isPaused()) {
      if (!WaitWhilePaused(window.get(), signals)) break;
      driver.OnResumed(SteadySeconds());  // the time away is no frame
    }
    const engine::FrameDriver::TickResult tick = driver.Tick(SteadySeconds());
    wakeAt = tick.wakeAt;
    if (!tick.stepped) continue;
    if (options.debug) windows.Check();
    if (!farmLogged && FarmIsUp()) {
      farmLogged = true;
      engine::Log::Info("farm up");
    }
  }
  const engine::SdlBackend::Stats& stats = window->stats();
  engine::Log::Info("frames " + std::to_string(driver.framesStepped()) + ", drawn " + std::to_string(driver.framesDrawn()) +
                    "; text runs rendered " + std::to_string(stats.textRunsRendered) + ", atlas pages built " +
                    std::to_string(stats.atlasPagesBuilt) + ", sprites rasterised " +
                    std::to_string(stats.spritesRasterised));
  Shutdown();
  window.reset();
  SDL_Quit();
  return 0;
}

int RunScreenshot(const Options& options) {
  if (!options.debug) engine::Log::SetMinLevel(engine::LogLevel::Warning);
  if (!CheckFont()) return 1;
  GameScene::showDebugButton = options.debug;
  if (const StoreSetup setup = InstallPrefStore(options); !setup.ok) {
    std::cerr << "paddy: " << setup.message << std::endl;
    return 1;
  }
  engine::Clock::UseVirtual(options.clockTicks ? *options.clockTicks : engine::Clock::UtcTicks());
  SeedRandom(options);
  engine::Screen::width = options.width;
  engine::Screen::height = options.height;
  bool farm = true;
  if (options.scene) {
    // A showcase: its frames from the start on (2 s unless --advance says otherwise).
    farm = BootScene(*options.scene);
    const int frames = static_cast<int>((options.advance ? *options.advance : 2.0) * kScreenshotFps + 0.5);
    for (int i = 0; i < frames; ++i) engine::GameLoop::Step(1.0f / kScreenshotFps);
  } else if (options.advance) {
    // Frames of game time from the loading screen on: a short advance shows the loading screen.
    // A picture has nobody to listen: no sound device is opened.
    engine::Audio::UseSilent();
    StartGame();
    const int frames = std::max(1, static_cast<int>(*options.advance * kScreenshotFps + 0.5));
    for (int i = 0; i < frames; ++i) engine::GameLoop::Step(1.0f / kScreenshotFps);
  } else {
    farm = BootGame();
  }
  const bool saved = engine::Renderer::Screenshot(*options.screenshot, options.width, options.height);
  Shutdown();
  engine::Renderer::ReleaseSoftware();
  if (!saved) {
    std::cerr << "paddy: could not write " << *options.screenshot << std::endl;
    return 1;
  }
  return farm ? 0 : 1;
}

}  // namespace app
