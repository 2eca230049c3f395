#pragma once
// The window templates of the farm (planting panel, land unlock dialog, random-event dialog), built
// inactive under `parent` for the window manager's template list.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FarmWindows {
 public:
  FarmWindows() = delete;
  static engine::GameObject* BuildSeed(engine::Transform* parent);
  static engine::GameObject* BuildUnlockLand(engine::Transform* parent);
  static engine::GameObject* BuildRandomEvent(engine::Transform* parent);
};
