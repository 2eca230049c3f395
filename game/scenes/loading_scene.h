#pragma once
// The loading screen, built by code as a scene editor would hold it: background, title emblem,
// the progress bar with its dotted caption, and the login panel (agreement check box, "btnLogin")
// that only the Normal game mode shows. UILoading on the canvas runs the start-up and the load.
namespace engine {
class GameObject;
}  // namespace engine

class LoadingScene {
 public:
  LoadingScene() = delete;
  static constexpr const char* kName = "Loading";

  // Registers the scene; the first one registered is the one the game opens first.
  static void Register();
  // Builds it into the current scene (the root canvas, already active).
  static engine::GameObject* Build();
};
