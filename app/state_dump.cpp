#include "app/state_dump.h"

#include "engine/pref_store.h"
#include "game/core/data_manager.h"
#include "game/core/save_manager.h"

namespace app {
namespace {
constexpr const char* kSaveKey = "GAME";
}

StateDump StateDump::ForGame() {
  StateDump dump;
  dump.AddDerived("isSigned", [] { return Json(DataManager::Instance().isSigned); });
  dump.AddDerived("isUnlockDog", [] { return Json(DataManager::Instance().isUnlockDog); });
  dump.AddDerived("isLandSeedEmpty", [] { return Json(DataManager::Instance().isLandSeedEmpty); });
  return dump;
}

void StateDump::AddDerived(std::string name, Getter getter) {
  for (auto& [existing, g] : mDerived) {
    if (existing == name) {
      g = std::move(getter);
      return;
    }
  }
  mDerived.emplace_back(std::move(name), std::move(getter));
}

StateDump::Json StateDump::StoredSave() {
  auto text = engine::Prefs::Current().GetString(SaveManager::SlotKey<DataSave>(kSaveKey));
  if (!text) return nullptr;
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) return Json(*text);
  return parsed;
}

StateDump::Json StateDump::Build() const {
  Json derived = Json::object();
  for (const auto& [name, getter] : mDerived) derived[name] = getter();
  Json dump = Json::object();
  dump["save"] = StoredSave();
  dump["derived"] = std::move(derived);
  return dump;
}

}  // namespace app
