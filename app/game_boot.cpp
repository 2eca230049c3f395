#include "app/game_boot.h"

#include <random>
#include <string>

#include "engine/audio.h"
#include "engine/data_folder.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sqlite_pref_store.h"
#include "game/core/player_notice.h"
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

StoreSetup InstallPrefStore(const Options& options) {
  const auto folder = engine::DataFolder::Resolve(options.dataDir);
  StoreSetup setup;
  std::string lockError;
  switch (engine::DataFolder::Lock(folder, &lockError)) {
    case engine::DataFolder::LockResult::Held:
      break;
    case engine::DataFolder::LockResult::Busy:
      // Two games on one record: the last to save would silently undo the other's play.
      setup.message = "the farm in " + folder.string() + " is open in another game; close that one first";
      setup.playerText = "稻香小农场已经在运行中（存档位置：" + folder.string() + "）。请先关闭正在运行的那一个。";
      return setup;
    case engine::DataFolder::LockResult::Failed:
      // Without a lock file the store cannot be written either; opening it says why.
      engine::Log::Warning("data folder not locked: " + lockError);
      break;
  }
  if (!options.dataDir) {
    // The default folder: a game that cannot save still plays (the store logs why), and says so.
    auto store = engine::SqlitePrefStore::OpenOrMemory(folder);
    if (!dynamic_cast<engine::SqlitePrefStore*>(store.get()))
      PlayerNotice::Post("无法打开存档，本次进度只保存在内存中，退出即失去");
    engine::Prefs::Install(std::move(store));
    setup.ok = true;
    return setup;
  }
  // A folder asked for by name must be the one written to: running on memory instead would look
  // like success and keep nothing.
  std::string error;
  auto store = engine::SqlitePrefStore::Open(folder, &error);
  if (!store) {
    const std::string file = (folder / engine::SqlitePrefStore::kFileName).string();
    setup.message = "cannot open the saved game " + file + ": " + error + " (nothing was written to it)";
    setup.playerText = "无法读取存档文件 " + file + "（" + error + "）。为保护存档，游戏没有开始，文件未被改动。";
    return setup;
  }
  engine::Prefs::Install(std::move(store));
  setup.ok = true;
  return setup;
}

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
