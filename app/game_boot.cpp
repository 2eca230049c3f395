#include "app/game_boot.h"

#include <random>
#include <string>

#include "engine/audio.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/panels/ui_loading.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/kit_demo_scene.h"
#include "game/scenes/loading_scene.h"

namespace app {
namespace {
// The loading screen needs a handful of frames (start-up, load steps, activation); far more
// means the farm will not come.
constexpr int kMaxBootFrames = 600;
}  // namespace

uint64_t SeedRandom(const Options& options) {
  uint64_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    std::random_device device;
    seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  engine::Random::InitState(seed);
  engine::Log::Info("random seed " + std::to_string(seed));
  return seed;
}

void RegisterScenes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  LoadingScene::Register();
  GameScene::Register();
  KitDemoScene::Register();
}

void StartGame() {
  RegisterScenes();
  engine::SceneManager::LoadScene(LoadingScene::kName);
}

void StartScene(const std::string& name) {
  RegisterScenes();
  engine::SceneManager::LoadScene(name);
}

bool BootScene(const std::string& name) {
  engine::Audio::UseSilent();
  StartScene(name);
  engine::GameLoop::Step(0);
  if (engine::SceneManager::GetActiveScene().name == name) return true;
  engine::Log::Error("the scene " + name + " did not come up");
  return false;
}

bool FarmIsUp() { return engine::SceneManager::GetActiveScene().name == UILoading::kGameScene; }

bool BootGame() {
  // Nobody listens to a headless run: no sound device is opened (nor waited for at exit).
  engine::Audio::UseSilent();
  StartGame();
  for (int i = 0; i < kMaxBootFrames && !FarmIsUp(); ++i) engine::GameLoop::Step(0);
  if (FarmIsUp()) return true;
  engine::Log::Error("the farm scene did not come up after the loading screen");
  return false;
}

}  // namespace app
