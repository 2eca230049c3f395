// The browser build's program: the same game over the browser backend (engine/web/). The page
// (web/index.html) passes its query as arguments (?clock=ISO&seed=N&manual&debug); frames run on
// requestAnimationFrame (sleeping on a timer while the farm rests); the script driver is reached
// through window.paddy.run(text).
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_boot.h"
#include "app/options.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/frame_driver.h"
#include "engine/game_loop.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/web/browser.h"
#include "engine/web/web_audio_backend.h"
#include "engine/web/web_canvas_backend.h"
#include "engine/web/web_pref_store.h"
#include "game/scenes/game_scene.h"

namespace {

double Now() { return emscripten_get_now() / 1000.0; }

// The page's side of the shared frame driver: the game steps (unless only the script driver may
// move it), the draw list is built at the canvas's size and drawn on it.
class PageHost : public engine::FrameDriver::Host {
 public:
  void Step(float dt) override {
    const double start = emscripten_get_now();
    if (!manual) engine::GameLoop::Step(dt);
    stepMs += emscripten_get_now() - start;
  }
  void Build(engine::DrawList& list) override {
    const double start = emscripten_get_now();
    engine::Screen::width = canvas->width();
    engine::Screen::height = canvas->height();
    engine::Renderer::BuildDrawList(list, canvas->width(), canvas->height());
    buildMs += emscripten_get_now() - start;
  }
  void Show(const engine::DrawList& list) override {
    const double start = emscripten_get_now();
    canvas->Draw(list);
    drawMs += emscripten_get_now() - start;
  }
  // As the window's: a playing tween may move between two looks. Under manual the game is not
  // stepped, so a tween it started stands still and the resting page looks once per wake-up.
  bool InMotion() override { return !manual && engine::Tweens::PlayingCount() > 0; }

  std::unique_ptr<engine::WebCanvasBackend> canvas;
  // Manual: only the script driver runs frames (tests compare stored records step by step).
  bool manual = false;
  double stepMs = 0, buildMs = 0, drawMs = 0;  // time spent in the game's frames, the draw lists, the canvas
};

struct Page {
  PageHost host;
  std::unique_ptr<engine::FrameDriver> driver;
  bool farmReported = false;
  // What wakes the next frame: an animation frame asked for, or a timer before asking for one.
  bool frameAsked = false;
  long timer = 0;
  std::string answer;
};

Page& P() {
  static Page page;
  return page;
}

// A resting farm is looked at only every few tenths of a second: the page sleeps on a timer
// until the driver's next frame is due instead of waking for every animation frame.
constexpr double kSleepAtLeast = 0.02;

EM_BOOL OnAnimationFrame(double, void*);

void AskForFrame() {
  Page& p = P();
  if (p.frameAsked) return;
  p.frameAsked = true;
  emscripten_request_animation_frame(OnAnimationFrame, nullptr);
}

void OnTimer(void*) {
  P().timer = 0;
  AskForFrame();
}

// The next frame now (a touch, a script, a page made ready, the page shown again).
void Wake() {
  Page& p = P();
  if (p.timer) {
    emscripten_clear_timeout(p.timer);
    p.timer = 0;
  }
  if (!engine::Application::isPaused()) AskForFrame();
}

// One animation frame of the browser: the driver says whether the game steps and draws now, and
// when the next frame is due. A hidden page asks for none (Wake starts them again).
EM_BOOL OnAnimationFrame(double, void*) {
  Page& p = P();
  p.frameAsked = false;
  if (engine::Application::isPaused()) return EM_FALSE;
  const engine::FrameDriver::TickResult tick = p.driver->Tick(Now());
  if (tick.stepped && !p.farmReported && app::FarmIsUp()) {
    p.farmReported = true;
    engine::Log::Info("farm up");
    paddy_page_ready("farm");
  }
  const double sleep = tick.wakeAt - Now();
  if (sleep > kSleepAtLeast)
    p.timer = emscripten_set_timeout(OnTimer, (sleep - kSleepAtLeast / 2) * 1000.0, nullptr);
  else
    AskForFrame();
  return EM_FALSE;
}

engine::Vector2 ScreenPoint(float x, float y) {
  // The page gives canvas pixels from the top-left; the engine counts from the bottom-left.
  return engine::Vector2{x, static_cast<float>(P().host.canvas->height()) - y};
}

}  // namespace

extern "C" {

// Runs script lines (docs/driver.md) and answers {"status", "out", "err"} as JSON text.
EMSCRIPTEN_KEEPALIVE const char* paddy_run(const char* text) {
  std::ostringstream out, err;
  std::istringstream in(text ? text : "");
  int status = 0;
  {
    app::Driver driver(out);
    status = driver.Run(in, err);
  }
  P().answer = nlohmann::json{{"status", status}, {"out", out.str()}, {"err", err.str()}}.dump();
  if (P().driver) {
    P().driver->OnInput(Now());  // show what the script did at once
    Wake();
  }
  return P().answer.c_str();
}

// A press (down 1) or release (down 0) at canvas pixels from the top-left: mouse and touch alike.
EMSCRIPTEN_KEEPALIVE void paddy_pointer(int down, float x, float y) {
  if (!P().driver) return;
  P().driver->OnInput(Now());
  Wake();
  const engine::Vector2 at = ScreenPoint(x, y);
  if (P().host.manual) {
    // No frames run by themselves: route at once, as the driver's taps do.
    if (down) engine::Input::PointerDown(at);
    else engine::Input::PointerUp(at);
    return;
  }
  engine::Input::QueuePointer(down != 0, at);
}

// The page was hidden (1) or shown again (0): the game pauses, and the time away is no frame.
EMSCRIPTEN_KEEPALIVE void paddy_visibility(int hidden) {
  if ((hidden != 0) == engine::Application::isPaused()) return;
  engine::Application::Pause(hidden != 0);
  if (!hidden && P().driver) {
    P().driver->OnResumed(Now());  // the time away is no frame
    Wake();
  }
}

// Something the draw list does not show changed (an atlas page finished rasterising).
EMSCRIPTEN_KEEPALIVE void paddy_redraw() {
  if (!P().driver) return;
  P().driver->OnExposed();
  Wake();
}

// Frames run, compared (draw lists built) and drawn, and where their time went: the page's figures.
EMSCRIPTEN_KEEPALIVE const char* paddy_stats() {
  const Page& p = P();
  const auto* canvas = p.host.canvas.get();
  P().answer = nlohmann::json{{"frames", p.driver ? p.driver->framesStepped() : 0},
                              {"drawn", p.driver ? p.driver->framesDrawn() : 0},
                              {"built", p.driver ? p.driver->framesBuilt() : 0},
                              {"resting", p.driver && p.driver->resting()},
                              {"stepMs", p.host.stepMs},
                              {"buildMs", p.host.buildMs},
                              {"drawMs", p.host.drawMs},
                              {"atlasPages", canvas ? canvas->stats().atlasPagesBuilt : 0},
                              {"sprites", canvas ? canvas->stats().spritesRasterised : 0}}
                   .dump();
  return P().answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  Page& p = P();
  std::vector<const char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--manual")
      p.host.manual = true;
    else
      args.push_back(argv[i]);
  }
  const app::ParsedOptions parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
  if (!parsed.ok()) engine::Log::Error("page options: " + parsed.error);
  const app::Options& options = parsed.options;
  if (!options.debug) engine::Log::SetMinLevel(engine::LogLevel::Warning);
  GameScene::showDebugButton = options.debug;

  engine::Resources::SetRoot("/assets");
  std::unique_ptr<engine::PrefStore> store = engine::WebPrefStore::Open();
  if (!store) store = std::make_unique<engine::MemoryPrefStore>();
  engine::Prefs::Install(std::move(store));
  if (options.clockTicks)
    engine::Clock::UseVirtual(*options.clockTicks);
  else
    engine::Clock::UseReal();
  app::SeedRandom(options);
  engine::Audio::Install(std::make_unique<engine::WebAudioBackend>());

  p.host.canvas = std::make_unique<engine::WebCanvasBackend>();
  engine::Screen::width = p.host.canvas->width();
  engine::Screen::height = p.host.canvas->height();
  if (p.host.manual) {
    // The driver's boot: frames of no game time until the farm is up, so the clock still reads
    // ?clock when the first script runs.
    app::BootGame();
    engine::Audio::Install(std::make_unique<engine::WebAudioBackend>());
  } else {
    app::StartGame();
  }
  p.driver = std::make_unique<engine::FrameDriver>(p.host);
  AskForFrame();
  return 0;
}
