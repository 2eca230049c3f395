#pragma once
// The driver's commands that reach into the scene: tap, list, text, active, shot; and the farm's
// members of `dump` (plots, coin text, open dialogs, open windows).
//   TARGET is a path "Farm/Lands/land0" (a segment may carry [i]: the i-th sibling of that name),
//   a bare name that exactly one active object has, or NAME#i (the i-th active object of that name
//   in hierarchy order).
#include <string>

namespace engine {
class GameObject;
}

namespace app {

class Driver;

void RegisterFarmCommands(Driver& driver);
// Taps the object through the input routing, at its tappable point (or the middle of its UI
// rectangle or collider); "hit PATH", "blocked by PATH" or "not found".
std::string TapObject(engine::GameObject* go);
// The object a TARGET names, or nullptr; `why` says what went wrong.
engine::GameObject* FindTarget(const std::string& target, std::string& why);

}  // namespace app
