/*
 * Gathers named getters and runs them when a dump is built, so each value is as current as the
 * Build call and not as old as its registration. ForGame fills the derived list with readers of
 * the game's managers, other code adds panel getters, and Build joins both lists with the record
 * read back from the preference store.
 */
#include "app/state_dump.h"

#include "engine/pref_store.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/core/save_manager.h"

namespace app {
namespace {
constexpr const char* kSaveKey = "GAME";

// Looks the name up linearly and swaps the getter in place, so a replaced member keeps its old
// position: adding a, b, then a again gives a, b with the newer getter for a.
void Put(std::vector<std::pair<std::string, StateDump::Getter>>& list, std::string name, StateDump::Getter getter) {
  for (auto& [existing, g] : list) {
    if (existing == name) {
      g = std::move(getter);
      return;
    }
  }
  list.emplace_back(std::move(name), std::move(getter));
}

StateDump::Json TitleId(const KivUtils::EasyCSV::CSVHonourTitle* title) {
  return title != nullptr ? StateDump::Json(title->id) : StateDump::Json(nullptr);
}
}  // namespace

StateDump StateDump::ForGame() {
  StateDump dump;
  dump.AddDerived("isSigned", [] { return Json(DataManager::Instance().isSigned); });
  dump.AddDerived("isUnlockDog", [] { return Json(DataManager::Instance().isUnlockDog); });
  dump.AddDerived("isLandSeedEmpty", [] { return Json(DataManager::Instance().isLandSeedEmpty); });
  // The task as the game holds it now (the stored copy may lag behind until the next save).
  dump.AddDerived("taskSeedId", [] { return Json(App::DataManager().Data().taskSeedId); });
  dump.AddDerived("taskGainValue", [] { return Json(App::DataManager().Data().taskGainValue); });
  dump.AddDerived("taskTargetValue", [] { return Json(App::DataManager().Data().taskTargetValue); });
  dump.AddDerived("taskRewardValue", [] { return Json(App::DataManager().Data().taskRewardValue); });
  // Honour titles by id: the one held (null before the first threshold) and the next to reach.
  dump.AddDerived("preHonourTitleId", [] { return TitleId(App::ConfigManager().PreHonourTitle()); });
  dump.AddDerived("honourTitleId", [] { return TitleId(App::ConfigManager().honourTitle()); });
  dump.AddDerived("prestigeNeed", [] { return Json(App::ConfigManager().prestigeNeed); });
  dump.AddDerived("landSeedMaxYield", [] { return Json(App::GameCtrl().landSeedMaxYield); });
  dump.AddDerived("onlineEarnings", [] { return Json(App::GameCtrl().onlineEarnings); });
  dump.AddDerived("offlineEarnings", [] { return Json(App::GameCtrl().offlineEarnings); });
  return dump;
}

void StateDump::AddDerived(std::string name, Getter getter) { Put(mDerived, std::move(name), std::move(getter)); }

void StateDump::AddPanel(std::string name, Getter getter) { Put(mPanels, std::move(name), std::move(getter)); }

StateDump::Json StateDump::StoredSave() {
  auto text = engine::Prefs::Current().GetString(SaveManager::SlotKey<DataSave>(kSaveKey));
  if (!text) return nullptr;
  // The false turns exceptions off: malformed text gives a discarded value, tested next, instead
  // of a throw that would lose the whole dump.
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) return Json(*text);
  return parsed;
}

StateDump::Json StateDump::Build() const {
  Json derived = Json::object();
  for (const auto& [name, getter] : mDerived) derived[name] = getter();
  // The "panels" key appears only once a panel is registered. It is written after the derived
  // members, so a derived member of that same name would be replaced by it.
  if (!mPanels.empty()) {
    Json panels = Json::object();
    for (const auto& [name, getter] : mPanels) panels[name] = getter();
    derived["panels"] = std::move(panels);
  }
  // The ordered JSON type prints keys as inserted, so "save" comes before "derived".
  Json dump = Json::object();
  dump["save"] = StoredSave();
  dump["derived"] = std::move(derived);
  return dump;
}

}  // namespace app
