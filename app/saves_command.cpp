/*
 * Opens the saved game's store, loads the configuration tables, runs one of four operations on the
 * stored record and then uninstalls the store. The operations reach the store through the
 * installed Prefs, so it must be in place before them and stay until they return. Results go to
 * standard output, refusals to standard error with exit status 1.
 */
#include "app/saves_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/game_boot.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "game/config/config_manager.h"
#include "game/core/data_save.h"
#include "game/core/save_backups.h"
#include "game/core/save_manager.h"
#include "game/core/save_transfer.h"

namespace app {
namespace {
// Key of the farm's record in the store; the backups are listed under the same key.
const std::string kSlot = "GAMEDataSave";

// The title comes by way of shared state: the refresh sets it in `config` from this record's
// prestige, and PreHonourTitle then reads it, so the two calls must stay together and in this
// order. A record with problems is still summarised here, though Restore refuses it.
std::string Summary(const std::string& text, ConfigManager& config) {
  DataSave record;
  record_json::ReadReport report = record_json::Read(text, record);
  if (!report.isRecord) return "unreadable";
  config.RefreshHonourTitleByPrestige(record.prestige);
  const auto* title = config.PreHonourTitle();
  return "coins " + std::to_string(record.coin) + "  estate " + std::to_string(record.estate) + "  title " +
         (title ? title->name : std::string("-"));
}

int List(ConfigManager& config) {
  const engine::PrefRead current = engine::Prefs::Current().ReadText(kSlot);
  if (current.status == engine::PrefRead::Text && !current.text.empty())
    std::cout << "now                  " << Summary(current.text, config) << "\n";
  const std::vector<SaveBackups::Backup> backups = SaveBackups::List(kSlot);
  // Numbers start at 1 and follow the list's order; Restore takes the same number and subtracts 1.
  int n = 1;
  for (const SaveBackups::Backup& backup : backups)
    std::cout << n++ << "  " << SaveBackups::LocalTimeText(backup.takenTicks) << "  " << Summary(backup.text, config)
              << "\n";
  if (backups.empty()) std::cout << "no backups yet\n";
  return 0;
}

int Restore(size_t number) {
  const std::vector<SaveBackups::Backup> backups = SaveBackups::List(kSlot);
  // With 3 backups, 1 to 3 pass and 3 picks backups[2]. Zero must be refused, since number - 1
  // would wrap; a negative number has become a huge one in the cast to size_t and fails the upper
  // bound.
  if (number < 1 || number > backups.size()) {
    std::cerr << "paddy: there is no backup " << number << " (" << backups.size() << " kept; see paddy saves)\n";
    return 1;
  }
  const SaveBackups::Backup chosen = backups[number - 1];
  DataSave record;
  record_json::ReadReport report = record_json::Read(chosen.text, record);
  if (!report.isRecord || !report.problems.empty()) {
    std::cerr << "paddy: backup " << number << " does not read as a whole record; nothing changed\n";
    return 1;
  }
  engine::PrefStore& store = engine::Prefs::Current();
  const engine::PrefRead current = store.ReadText(kSlot);
  // The record played now is kept first, whatever it holds.
  bool kept = true;
  // Text joins the backups, a value that is not text is copied under another key, and a failed
  // read stops the restore. An empty or absent record leaves `kept` true, as there is nothing to
  // lose.
  if (current.status == engine::PrefRead::Text && !current.text.empty())
    kept = SaveBackups::TakeIfNew(kSlot, current.text);
  else if (current.status == engine::PrefRead::NotText)
    kept = store.CopyValue(kSlot, SaveManager::UnreadableKey(kSlot) + ".restore");
  else if (current.status == engine::PrefRead::Failed)
    kept = false;
  // The short circuit matters: the record is overwritten only after the current one has been kept.
  if (!kept || !store.WriteText(kSlot, chosen.text)) {
    std::cerr << "paddy: the current record could not be kept; nothing changed\n";
    return 1;
  }
  std::cout << "restored the backup of " << SaveBackups::LocalTimeText(chosen.takenTicks) << "\n";
  return 0;
}

int Export(const std::string& file) {
  const std::string line = SaveTransfer::ExportStored();
  if (line.empty()) {
    std::cerr << "paddy: there is no whole record to export\n";
    return 1;
  }
  if (file == "-") {
    std::cout << line << "\n";
    return 0;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << line << "\n";
  // Closing flushes the buffer, so a write error such as a full disk shows in the test below,
  // which also catches a file that did not open.
  out.close();
  if (!out) {
    std::cerr << "paddy: cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

int Import(const std::string& file, ConfigManager& config) {
  std::string line;
  if (file == "-") {
    line.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << "paddy: cannot read " << file << "\n";
      return 1;
    }
    // An export is a few hundred bytes; a huge file is no export.
    std::ostringstream text;
    text << in.rdbuf();
    line = text.str();
  }
  // Input over 65,536 bytes is not passed on; a short word goes to SaveTransfer::Import in its
  // place.
  if (line.size() > 64 * 1024) line = "damaged";
  DataSave record;
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(line, config, record);
  if (outcome != SaveTransfer::Outcome::Imported) {
    // The last branch takes every outcome not named above it, so a new Outcome value needs its own
    // line here or it is reported as a store failure.
    const char* why = outcome == SaveTransfer::Outcome::Empty     ? "the text is empty"
                      : outcome == SaveTransfer::Outcome::Foreign ? "the text is not a Paddy save"
                      : outcome == SaveTransfer::Outcome::Newer   ? "the save comes from a newer version of the game"
                      : outcome == SaveTransfer::Outcome::Damaged ? "the save is damaged or cut short"
                                                                  : "the store could not be written";
    std::cerr << "paddy: " << why << "; nothing changed\n";
    return 1;
  }
  std::cout << "imported a farm with " << record.coin << " coins; the previous one is backup 1\n";
  return 0;
}
}  // namespace

int RunSaves(const Options& options) {
  engine::Log::SetMinLevel(engine::LogLevel::Warning);
  const StoreSetup setup = InstallPrefStore(options);
  if (!setup.ok) {
    std::cerr << "paddy: " << setup.message << std::endl;
    return 1;
  }
  // For the default folder InstallPrefStore also succeeds with a store in memory. That will do for
  // play, but here the list would miss the real farm and an import would be lost at exit.
  if (!dynamic_cast<engine::SqlitePrefStore*>(&engine::Prefs::Current())) {
    std::cerr << "paddy: the saved game cannot be opened (see the log above)" << std::endl;
    return 1;
  }
  ConfigManager& config = ConfigManager::Instance();
  {
    engine::LogCapture quiet;  // the tables' own lines are for the game
    config.Init();
  }
  // The words are used as they come: restore needs a whole number in a[1], export and import a
  // file name. Any first word other than restore or export runs Import.
  const std::vector<std::string>& a = options.savesArgs;
  int status = 0;
  if (a.empty())
    status = List(config);
  else if (a[0] == "restore")
    status = Restore(static_cast<size_t>(*ParseInteger(a[1])));
  else if (a[0] == "export")
    status = Export(a[1]);
  else
    status = Import(a[1], config);
  engine::Prefs::Install(nullptr);
  return status;
}

}  // namespace app
