#pragma once
// Tap routing. A tap is a press and a release on the same target. UI first: the topmost raycast
// target in drawing order is hit and the click goes to the nearest object at or above it with a
// click handler; a UI hit consumes the tap, except a touch blocker (Graphic::blocksUiOnly),
// which lets world colliders under the camera take it, highest sorting order first.
// Screen points are pixels from the bottom-left. Mouse and touch both feed PointerDown/Up.
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

struct TapResult {
  enum class Kind { Hit, Blocked, None };
  Kind kind = Kind::None;
  GameObject* target = nullptr;  // what took the tap (Hit) or what swallowed it (Blocked)
  bool ui = false;
  std::string path;              // "Canvas/Panel/btnClose"
};

struct Tappable {
  GameObject* object = nullptr;
  std::string path;
  Vector2 screen;  // where a tap lands on it
  bool ui = false;
};

class Input {
 public:
  // Routed at once (tests, the script driver).
  static void PointerDown(Vector2 screen);
  static void PointerUp(Vector2 screen);
  // Routed in the next frame's Input phase, before Update (events from the window).
  static void QueuePointer(bool down, Vector2 screen);
  // A press and a release at the point; clicks run before it returns.
  static TapResult TapAt(Vector2 screen);
  // What a press at the point would reach, without pressing.
  static TapResult Probe(Vector2 screen);
  // Active objects that can take a tap now, with the point where a tap reaches them.
  static std::vector<Tappable> Tappables();

  // Pointer state for code that polls it (mouse button 0 or the first finger).
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Clears the per-frame edges and routes queued pointer events; the frame loop's Input phase
  // calls it (installed on first use).
  static void BeginFrame();
  static void Reset();

  // "Root/child/name" of an object.
  static std::string PathOf(const GameObject* go);
};

}  // namespace engine
