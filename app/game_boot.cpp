#include "app/game_boot.h"

#include <random>
#include <string>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/random.h"
#include "engine/sqlite_pref_store.h"
#include "game/core/app.h"

namespace app {

void InstallPrefStore(const Options& options) {
  engine::Prefs::Install(engine::SqlitePrefStore::OpenOrMemory(engine::DataFolder::Resolve(options.dataDir)));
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

void BootGame() { App::Init(); }

}  // namespace app
