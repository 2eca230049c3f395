// The browser build's program: the same game over the browser backend (engine/web/). The page
// (web/index.html) passes its query as arguments (?clock=ISO&seed=N&manual&debug), runs frames on
// requestAnimationFrame, and reaches the script driver through window.paddy.run(text).
#include <emscripten/emscripten.h>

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
#include "engine/game_loop.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/web/browser.h"
#include "engine/web/web_audio_backend.h"
#include "engine/web/web_canvas_backend.h"
#include "engine/web/web_pref_store.h"
#include "game/scenes/game_scene.h"

namespace {

// A frame longer than this (a stalled tab) counts as this much game time, as on the desktop.
constexpr float kLongestFrame = 0.1f;

struct Page {
  std::unique_ptr<engine::WebCanvasBackend> canvas;
  engine::DrawList lists[2];
  int current = 0;
  bool shown = false;
  bool forceDraw = true;
  // Manual: only the script driver runs frames (tests compare stored records step by step).
  bool manual = false;
  bool farmReported = false;
  double lastTime = 0;
  int64_t frames = 0, drawn = 0;
  double stepMs = 0, paintMs = 0, drawMs = 0;  // time spent in the game's frames, the draw lists, the canvas
  std::string answer;
};

Page& P() {
  static Page page;
  return page;
}

// Draws only when the frame differs from the one on screen, as the desktop's window does.
void Paint() {
  Page& p = P();
  engine::DrawList& list = p.lists[p.current];
  list.Clear();
  engine::Screen::width = p.canvas->width();
  engine::Screen::height = p.canvas->height();
  engine::Renderer::BuildDrawList(list, p.canvas->width(), p.canvas->height());
  ++p.frames;
  if (p.shown && !p.forceDraw && engine::SameDrawing(list, p.lists[1 - p.current])) return;
  const double start = emscripten_get_now();
  p.canvas->Draw(list);
  p.drawMs += emscripten_get_now() - start;
  ++p.drawn;
  p.shown = true;
  p.forceDraw = false;
  p.current = 1 - p.current;
}

void Frame() {
  Page& p = P();
  const double now = emscripten_get_now();
  const float dt = static_cast<float>(std::min((now - p.lastTime) / 1000.0, static_cast<double>(kLongestFrame)));
  p.lastTime = now;
  if (!p.manual && !engine::Application::isPaused()) engine::GameLoop::Step(std::max(dt, 0.0f));
  const double stepped = emscripten_get_now();
  p.stepMs += stepped - now;
  Paint();
  p.paintMs += emscripten_get_now() - stepped;
  if (!p.farmReported && app::FarmIsUp()) {
    p.farmReported = true;
    engine::Log::Info("farm up");
    paddy_page_ready("farm");
  }
}

engine::Vector2 ScreenPoint(float x, float y) {
  // The page gives canvas pixels from the top-left; the engine counts from the bottom-left.
  return engine::Vector2{x, static_cast<float>(P().canvas->height()) - y};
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
  P().forceDraw = true;
  return P().answer.c_str();
}

// A press (down 1) or release (down 0) at canvas pixels from the top-left: mouse and touch alike.
EMSCRIPTEN_KEEPALIVE void paddy_pointer(int down, float x, float y) {
  if (!P().canvas) return;
  const engine::Vector2 at = ScreenPoint(x, y);
  if (P().manual) {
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
  P().lastTime = emscripten_get_now();
  P().forceDraw = true;
}

// Something the draw list does not show changed (an atlas page finished rasterising).
EMSCRIPTEN_KEEPALIVE void paddy_redraw() { P().forceDraw = true; }

// Frames run and drawn, and where their time went, for the page's measurements.
EMSCRIPTEN_KEEPALIVE const char* paddy_stats() {
  const Page& p = P();
  P().answer = nlohmann::json{{"frames", p.frames},
                              {"drawn", p.drawn},
                              {"stepMs", p.stepMs},
                              {"paintMs", p.paintMs},
                              {"drawMs", p.drawMs},
                              {"atlasPages", p.canvas ? p.canvas->stats().atlasPagesBuilt : 0},
                              {"sprites", p.canvas ? p.canvas->stats().spritesRasterised : 0}}
                   .dump();
  return P().answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  Page& p = P();
  std::vector<const char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--manual")
      p.manual = true;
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

  p.canvas = std::make_unique<engine::WebCanvasBackend>();
  engine::Screen::width = p.canvas->width();
  engine::Screen::height = p.canvas->height();
  if (p.manual) {
    // The driver's boot: frames of no game time until the farm is up, so the clock still reads
    // ?clock when the first script runs.
    app::BootGame();
    engine::Audio::Install(std::make_unique<engine::WebAudioBackend>());
  } else {
    app::StartGame();
  }
  p.lastTime = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
