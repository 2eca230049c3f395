// The desktop's saved game: the SQLite store of the data folder, locked for this process (the
// browser build keeps its farm in the page's storage instead, engine/web/).
#include "app/game_boot.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "game/core/player_notice.h"

namespace app {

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

}  // namespace app
