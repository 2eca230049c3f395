#pragma once
// The personal page as a window template for the window manager: root with UIUserPersonal and
// UIAlertOpen; child 0 the darkened background, child 1 the card (with its canvas group) holding
// the avatar, name, id, version, the music and sound check boxes, the two document links and
// "btnClose".
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Built inactive under `parent` (the window manager's template holder); returns the root.
engine::GameObject* BuildUserInfoWindow(engine::Transform* parent);
