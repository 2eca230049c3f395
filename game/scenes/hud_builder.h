#pragma once
// The farm's HUD as a scene editor would hold it: a screen canvas (720 x 1280 reference) with the
// top bar (avatar "headerMask", title block "btnTitleRoot", coin counter), the task bar "taskRoot",
// the bottom bar of panel buttons ("seedRoot", "landRoot", "houseRoot", "signRoot") with red dots,
// the debug wipe button "btnInitData", the message root and the window manager with the farm's
// window templates.
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class HudBuilder {
 public:
  HudBuilder() = delete;
  // Builds the canvas with UIGame on it; `cam` is the farm's world camera.
  static engine::GameObject* Build(engine::Camera* cam);
};
