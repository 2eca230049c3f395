#pragma once
// The window templates of the daily rewards (sign-in calendar, offline earnings, speed-up), built
// inactive under `parent` for the window manager's template list, in the farm windows' frame.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class RewardWindows {
 public:
  RewardWindows() = delete;
  static engine::GameObject* BuildSign(engine::Transform* parent);
  static engine::GameObject* BuildOffline(engine::Transform* parent);
  static engine::GameObject* BuildSpeedUp(engine::Transform* parent);
};
