// The desktop's saved game: the SQLite store of the data folder (the browser build keeps its
// farm in the page's storage instead, engine/web/).
#include "app/game_boot.h"
#include "engine/data_folder.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"

namespace app {

bool InstallPrefStore(const Options& options) {
  const auto folder = engine::DataFolder::Resolve(options.dataDir);
  if (!options.dataDir) {
    // The default folder: a game that cannot save still plays (the store logs why).
    engine::Prefs::Install(engine::SqlitePrefStore::OpenOrMemory(folder));
    return true;
  }
  // A folder asked for by name must be the one written to: running on memory instead would look
  // like success and keep nothing.
  auto store = engine::SqlitePrefStore::Open(folder);
  if (!store) return false;
  engine::Prefs::Install(std::move(store));
  return true;
}

}  // namespace app
