#include "app/window_mode.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_boot.h"
#include "app/window_size.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/game_loop.h"
#include "engine/input_sdl.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/scene.h"
#include "game/scenes/game_scene.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {

constexpr const char* kTitle = "稻香小农场";
// A frame longer than this (a debugger stop, a resume) counts as this much game time.
constexpr float kLongestFrame = 0.1f;
constexpr float kScreenshotFps = 60;

class Stopwatch {
 public:
  // Seconds since the last call.
  float Lap() {
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::chrono::duration<float>(now - mLast).count();
    mLast = now;
    return dt;
  }

 private:
  std::chrono::steady_clock::time_point mLast = std::chrono::steady_clock::now();
};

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

bool SameItem(const engine::DrawItem& a, const engine::DrawItem& b) {
  return a.kind == b.kind && a.sprite == b.sprite && a.uv.u0 == b.uv.u0 && a.uv.v0 == b.uv.v0 &&
         a.uv.u1 == b.uv.u1 && a.uv.v1 == b.uv.v1 && a.text == b.text && a.pixelSize == b.pixelSize &&
         a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
         a.angle == b.angle && a.cx == b.cx && a.cy == b.cy && a.flipX == b.flipX && a.flipY == b.flipY &&
         a.color == b.color && a.gray == b.gray && a.clip == b.clip;
}

// Draws a frame only when it differs from the one on screen (or the window was uncovered): a still
// farm then costs the game logic and one walk of the scene, not a redraw, per frame. After ten
// seconds without a touch, changes are drawn ten times a second.
class Painter {
 public:
  Painter() { SDL_AddEventWatch(&Painter::Watch, this); }
  ~Painter() { SDL_DelEventWatch(&Painter::Watch, this); }

  void Paint(engine::SdlBackend* window) {
    engine::DrawList& list = mLists[mCurrent];
    list.Clear();
    engine::Screen::width = window->width();
    engine::Screen::height = window->height();
    engine::Renderer::BuildDrawList(list, window->width(), window->height());
    ++frames;
    if (!mExposed && mShown && (Same(list, mLists[1 - mCurrent]) || Resting())) return;
    window->Draw(list);
    window->Present();
    ++drawn;
    mShown = true;
    mExposed = false;
    mCurrent = 1 - mCurrent;
  }

  int64_t frames = 0, drawn = 0;

 private:
  using Clock = std::chrono::steady_clock;
  // Nobody has touched the game for a while: the farm's ambient motion is drawn at a calmer
  // rate (the game itself still runs every frame, and the first touch brings every frame back).
  bool Resting() {
    const Clock::time_point now = Clock::now();
    if (now - mLastInput < kRestAfter) return false;
    if (now - mLastDrawn < kRestFrame) return true;
    mLastDrawn = now;
    return false;
  }
  static constexpr std::chrono::seconds kRestAfter{10};
  static constexpr std::chrono::milliseconds kRestFrame{100};
  Clock::time_point mLastInput = Clock::now();
  Clock::time_point mLastDrawn;

  static bool Same(const engine::DrawList& a, const engine::DrawList& b) {
    if (a.items().size() != b.items().size() || !(a.clearColor == b.clearColor)) return false;
    for (size_t i = 0; i < a.items().size(); ++i)
      if (!SameItem(a.items()[i], b.items()[i])) return false;
    return true;
  }
  static int Watch(void* self, SDL_Event* e) {
    auto* painter = static_cast<Painter*>(self);
    if (e->type == SDL_WINDOWEVENT &&
        (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      painter->mExposed = true;
    if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEMOTION || e->type == SDL_FINGERDOWN ||
        e->type == SDL_FINGERMOTION || e->type == SDL_KEYDOWN)
      painter->mLastInput = Clock::now();
    return 0;
  }

  engine::DrawList mLists[2];
  int mCurrent = 0;
  bool mShown = false;
  bool mExposed = false;
};

// Holds the loop to 60 frames a second whether or not a frame was drawn (a skipped frame has no
// vsync to wait for).
class FramePacer {
 public:
  void Wait() {
    using Clock = std::chrono::steady_clock;
    mNext += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto now = Clock::now();
    if (mNext < now) {
      mNext = now;  // late: start afresh instead of racing to catch up
      return;
    }
    std::this_thread::sleep_until(mNext);
  }

 private:
  std::chrono::steady_clock::time_point mNext = std::chrono::steady_clock::now();
};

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

  Painter painter;
  FramePacer pacer;
  Stopwatch watch;
  WindowWatch windows;
  bool farmLogged = false;
  while (!engine::Application::quitRequested() && !signals.Received()) {
    if (!engine::SdlInput::Pump(window.get())) break;
    if (engine::Application::isPaused()) {
      if (!WaitWhilePaused(window.get(), signals)) break;
      watch.Lap();  // the time away is no frame
    }
    engine::GameLoop::Step(std::min(watch.Lap(), kLongestFrame));
    painter.Paint(window.get());
    if (options.debug) windows.Check();
    if (!farmLogged && FarmIsUp()) {
      farmLogged = true;
      engine::Log::Info("farm up");
    }
    pacer.Wait();
  }
  const engine::SdlBackend::Stats& stats = window->stats();
  engine::Log::Info("frames " + std::to_string(painter.frames) + ", drawn " + std::to_string(painter.drawn) +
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
