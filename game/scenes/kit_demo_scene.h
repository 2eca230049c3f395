#pragma once
// A showcase of the kit's presentation helpers, reached with `paddy --scene kit-demo`: the rolling
// numbers in their nine styles, a countdown in its six styles, an oscillator of each wave and a
// fly-to burst of coins, kept going by cycle timers.
namespace engine {
class GameObject;
}  // namespace engine

class KitDemoScene {
 public:
  KitDemoScene() = delete;
  static constexpr const char* kName = "kit-demo";

  static void Register();
  static engine::GameObject* Build();
};
