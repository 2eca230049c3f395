#pragma once
// The farm scene "Game", built by code as a scene editor would hold it: camera, ground, house, car,
// farmer, dog, cat, the six plots, the speed-up sprite, the effect root, the pools, the HUD and the
// window manager with the farm's window templates.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameScene {
 public:
  GameScene() = delete;
  static constexpr const char* kName = "Game";

  // Shows the "btnInitData" button (wipes every stored key): only with --debug.
  static inline bool showDebugButton = false;

  // Registers the scene with the scene manager (once per process is enough; again is harmless).
  static void Register();
  // Builds the whole scene now (the scene manager's builder).
  static void Build();

  // Pieces, for tests that want part of the farm.
  static engine::GameObject* BuildCamera();
  static engine::GameObject* BuildPools();
  // The farm's world: ground, buildings, plots, speed-up sprite; its Game controller is added last,
  // after the plots are enabled, so the plots hear the shared events first.
  static engine::GameObject* BuildFarm();
  static engine::GameObject* BuildPlot(engine::Transform* parent, int index);
  // The scenery beyond the farm picture on screens of other shapes (sides, below), for the
  // screen's shape at the time it is built.
  static void BuildScenery(engine::Transform* farm);
};
