#pragma once
// The window templates of the spending side of the farm: the seed upgrade, land upgrade and estate
// panels, each built inactive under `parent` for the window manager's template list. Every panel
// is a root with its component and UIAlertOpen; child 0 the darkened background, child 1 the card
// (with its canvas group) holding the ribbon title, "btnClose" and the rows.
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UpgradeWindows {
 public:
  UpgradeWindows() = delete;
  static engine::GameObject* BuildSeedUp(engine::Transform* parent);
  static engine::GameObject* BuildLandUp(engine::Transform* parent);
  static engine::GameObject* BuildEstate(engine::Transform* parent);
  // The three, for the window manager's list.
  static void AddTemplates(std::vector<engine::GameObject*>& templates, engine::Transform* parent);
};
