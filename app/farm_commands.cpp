/*
 * Lets the script driver act on the scene: commands that tap, list and read objects, draw a
 * picture or measure text contrast, plus extra members for the state dump. FindTarget turns the
 * text of a command into an object, by path or by name among the active ones, and TapObject turns
 * an object into a screen point and sends a tap there. Scene objects are looked up afresh for each
 * command and each dump member. Only the contrast check keeps something between calls, its drawing
 * strip.
 */
#include "app/farm_commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/input_colliders.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/platform.h"
#include "engine/render/text_contrast.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/farm/farm_kit.h"
#include "game/farm/game.h"
#include "game/farm/land_item.h"

using engine::GameObject;
using engine::Transform;

namespace app {
namespace {

// Visits a parent before its children and the children in order, inactive ones included; the
// numbering of NAME#i rests on this order.
void Walk(Transform* t, const std::function<void(GameObject*)>& visit) {
  visit(t->gameObject());
  for (Transform* child : t->children()) Walk(child, visit);
}

std::vector<GameObject*> ActiveNamed(const std::string& name) {
  std::vector<GameObject*> found;
  for (GameObject* root : GameObject::RootObjects())
    Walk(root->transform(), [&](GameObject* go) {
      if (go->name() == name && go->activeInHierarchy()) found.push_back(go);
    });
  return found;
}

// "name" or "name[i]": the name and the sibling index (0 when absent; -1 when malformed).
std::pair<std::string, int> Segment(const std::string& text) {
  // `land[2]` gives {land, 2} and `land` gives {land, 0}; `land[]`, `land[x]` and `land[-1]` all
  // give index -1, which FindPath rejects. Finding a bracket also proves that the text is not
  // empty, so back() is valid below.
  const size_t open = text.find('[');
  if (open == std::string::npos || text.back() != ']') return {text, 0};
  const auto index = ParseInteger(text.substr(open + 1, text.size() - open - 2));
  return {text.substr(0, open), index && *index >= 0 ? static_cast<int>(*index) : -1};
}

// Resolves a path from the scene roots down, one name per level, without looking at whether the
// objects are active. It can therefore reach an inactive object that a bare name cannot.
GameObject* FindPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The comparison includes the end of the text, so a trailing slash yields a last, empty segment:
  // `Farm/` becomes `Farm` and an empty name, and no longer means `Farm` itself.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::vector<Transform*> level;
  for (GameObject* root : GameObject::RootObjects()) level.push_back(root->transform());
  Transform* current = nullptr;
  for (const std::string& part : parts) {
    auto [name, index] = Segment(part);
    if (index < 0) return nullptr;
    current = nullptr;
    int seen = 0;
    for (Transform* t : level) {
      if (t->name() != name) continue;
      // Only siblings with the wanted name are counted: among children a, b, a the segment `a[1]`
      // picks the third.
      if (seen++ == index) {
        current = t;
        break;
      }
    }
    if (!current) return nullptr;
    level = current->children();
  }
  return current ? current->gameObject() : nullptr;
}

// Where a tap on the object lands: its tappable point, else the middle of its UI rectangle or of
// its collider, else its position through the camera.
bool ScreenPointOf(GameObject* go, engine::Vector2& screen) {
  for (const engine::Tappable& t : engine::Input::Tappables()) {
    if (t.object == go) {
      screen = t.screen;
      return true;
    }
  }
  if (auto* rt = go->GetComponent<engine::RectTransform>()) {
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Averaging corners 0 and 2 relies on their being diagonally opposite; the result is then the
    // centre even of a rotated rectangle.
    const engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    if (auto* canvas = go->GetComponentInParent<engine::Canvas>(true)) {
      screen = canvas->WorldToScreenPoint(mid);
      return true;
    }
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vector3 world = go->transform()->position();
  // The transform's own position stands unless the object has a collider, whose inside point then
  // replaces it with z set to 0.
  if (auto* collider = go->GetComponent<engine::Collider2D>()) {
    const engine::Vector2 p = collider->InsidePoint();
    world = {p.x, p.y, 0};
  }
  const engine::Vector3 s = cam->WorldToScreenPoint(world);
  screen = {s.x, s.y};
  return true;
}

const char* StateName(E_SeedState s) {
  switch (s) {
    case E_SeedState::None: return "None";
    case E_SeedState::Growthing: return "Growthing";
    case E_SeedState::Gain: return "Gain";
  }
  return "?";
}

Game* FarmGame() {
  GameObject* farm = GameObject::Find("Farm");
  return farm ? farm->GetComponent<Game>() : nullptr;
}

}  // namespace

// Accepts null, so a failed FindTarget can be passed straight in. The tests must keep their order:
// the later ones use the object, and `screen` holds a point only once ScreenPointOf has returned
// true.
std::string TapObject(GameObject* go) {
  engine::Vector2 screen;
  if (!go || !go->activeInHierarchy() || !ScreenPointOf(go, screen)) return "not found";
  const engine::TapResult r = engine::Input::TapAt(screen);
  if (r.kind == engine::TapResult::Kind::Hit) return "hit " + r.path;
  if (r.kind == engine::TapResult::Kind::Blocked) return "blocked by " + r.path;
  return "not found";
}

// Tries the forms in turn: a slash makes it a path, a `#` with a number an index among the active
// objects of that name, and anything else must match exactly one active object. `why` is written
// only on failure, so read it only after a null result.
GameObject* FindTarget(const std::string& target, std::string& why) {
  if (target.find('/') != std::string::npos) {
    GameObject* go = FindPath(target);
    if (!go) why = "no object at " + target;
    return go;
  }
  // The last `#` counts, so a name may contain others. `Coin#1` asks for the second active Coin,
  // whereas `#1` and `Coin#x` hold no usable index and are looked up as whole names.
  const size_t hash = target.rfind('#');
  if (hash != std::string::npos && hash > 0) {
    const auto index = ParseInteger(target.substr(hash + 1));
    if (index && *index >= 0) {
      const std::vector<GameObject*> found = ActiveNamed(target.substr(0, hash));
      if (static_cast<size_t>(*index) < found.size()) return found[static_cast<size_t>(*index)];
      why = "no active " + target;
      return nullptr;
    }
  }
  const std::vector<GameObject*> found = ActiveNamed(target);
  if (found.size() == 1) return found.front();
  why = found.empty() ? "no active object named " + target
                      : std::to_string(found.size()) + " active objects are named " + target + " (use NAME#i)";
  return nullptr;
}

constexpr int kContrastStrip = 128;  // taller than a line of the largest text

// One line a text run: "ok|low|hidden RATIO NEEDED SIZE X Y TEXT" (screen pixels from the top-left,
// size in reference pixels), then "contrast K low of N".
void PrintContrast(std::ostream& out) {
  const int w = engine::Screen::width, h = engine::Screen::height;
  // One strip for the whole run: its art is rasterised once.
  static std::unique_ptr<engine::RenderBackend> strip;
  // The strip depends on the screen size through its width and art scale, so a changed size forces
  // a new one.
  static int stripFor[2] = {0, 0};
  if (!strip || stripFor[0] != w || stripFor[1] != h) {
    strip = engine::platform::CreatePictureBackend(w, kContrastStrip);
    if (!strip) throw ScriptError("no software renderer for the contrast check (the browser has none)");
    strip->SetArtScale(engine::ReferenceArtScale(w, h));
    stripFor[0] = w;
    stripFor[1] = h;
  }
  engine::DrawList list;
  engine::Renderer::BuildDrawList(list, w, h);
  int low = 0, judged = 0;
  for (const engine::TextContrast& t : engine::MeasureTextContrast(list, w, h, *strip)) {
    // Hidden runs are printed but left out of the total: five runs with one hidden end in `of 4`.
    judged += t.hidden ? 0 : 1;
    low += t.low() ? 1 : 0;
    std::string text = t.text;
    // A line break inside a text would split its record, and each run has to stay on one output
    // line.
    std::replace(text.begin(), text.end(), '\n', ' ');
    out << (t.hidden ? "hidden " : t.low() ? "low " : "ok ") << fmt::format("{:.2f} {} {:.0f} {:.0f} {:.0f} ", t.ratio, t.needed, t.referenceSize, t.x, t.y)
        << text << "\n";
  }
  out << "contrast " << low << " low of " << judged << std::endl;
}

void RegisterFarmCommands(Driver& driver) {
  driver.AddCommand("tap", {"tap TARGET", "tap the object through the input routing: hit PATH / blocked by PATH / not found",
                            1, 1, [](Driver& d, const CommandLine& l) {
                              std::string why;
                              // An unresolved target prints `not found` and the script goes on,
                              // whereas `text` ends it with the reason.
                              d.out() << TapObject(FindTarget(l.args[0], why)) << std::endl;
                            }});
  driver.AddCommand("list", {"list [NAME]", "the active objects that can take a tap: path and screen position", 0, 1,
                             [](Driver& d, const CommandLine& l) {
                               for (const engine::Tappable& t : engine::Input::Tappables()) {
                                 if (!l.args.empty() && t.object->name() != l.args[0]) continue;
                                 d.out() << t.path << " " << t.screen.x << " " << t.screen.y << std::endl;
                               }
                             }});
  driver.AddCommand("text", {"text TARGET", "the text shown by the object's Text", 1, 1,
                             [](Driver& d, const CommandLine& l) {
                               std::string why;
                               GameObject* go = FindTarget(l.args[0], why);
                               if (!go) throw ScriptError(why);
                               auto* text = go->GetComponent<engine::Text>();
                               // The object's own Text wins; otherwise one below it is used, so a
                               // parent can be named in place of its label.
                               if (!text) text = go->GetComponentInChildren<engine::Text>(true);
                               if (!text) throw ScriptError(l.args[0] + " shows no text");
                               d.out() << text->text() << std::endl;
                             }});
  driver.AddCommand("active", {"active TARGET", "whether the object is active in the hierarchy", 1, 1,
                               [](Driver& d, const CommandLine& l) {
                                 std::string why;
                                 GameObject* go = FindTarget(l.args[0], why);
                                 // An unresolved target answers false rather than ending the
                                 // script. Only a path can name an object that exists but is
                                 // inactive.
                                 d.out() << (go && go->activeInHierarchy() ? "true" : "false") << std::endl;
                               }});
  driver.AddCommand("shot", {"shot FILE", "the current frame drawn by the software renderer, as PNG", 1, 1,
                             [](Driver& d, const CommandLine& l) {
                               if (!engine::Renderer::Screenshot(l.rest, engine::Screen::width, engine::Screen::height))
                                 throw ScriptError("could not write " + l.rest);
                               d.out() << "shot " << l.rest << std::endl;
                             }});
  driver.AddCommand("contrast", {"contrast", "every text's contrast against what is behind it: ok / low / hidden lines, then a count", 0, 0,
                                 [](Driver& d, const CommandLine&) { PrintContrast(d.out()); }});

  StateDump& dump = driver.dump();
  // The lambda captures nothing and finds the farm on each call, so it holds no pointer into a
  // scene that may be gone by the next dump.
  dump.AddDerived("lands", [] {
    StateDump::Json lands = StateDump::Json::array();
    Game* game = FarmGame();
    // Without a farm the loop does not run and the array stays empty. Missing plots are skipped,
    // so a reader must match entries by `id` and not by position.
    for (int i = 0; game && i < 6; ++i) {
      UILandItem* p = game->Land(i);
      if (!p) continue;
      lands.push_back({{"id", p->id},
                       {"landLv", p->landLv()},
                       {"seed", p->seedLv()},
                       {"state", StateName(p->mSeedState)},
                       {"remaining", static_cast<int64_t>(std::nearbyint(p->seedTime()))}});
    }
    return lands;
  });
  dump.AddDerived("coinText", [] {
    GameObject* go = GameObject::Find("txtMoney");
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    // A JSON null tells a missing text object from one that shows an empty string.
    return text ? StateDump::Json(text->text()) : StateDump::Json(nullptr);
  });
  dump.AddDerived("dialogNums", [] { return StateDump::Json(App::GameCtrl().dialogNums); });
  dump.AddDerived("windows", [] { return StateDump::Json(FarmKit::OpenWindowNames()); });
}

}  // namespace app
