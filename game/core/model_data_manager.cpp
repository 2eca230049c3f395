/*
 * Keeps the one list behind the registry's templates and searches it linearly by key.
 */
#include "game/core/model_data_manager.h"

#include <algorithm>

std::vector<ModelDataManager::Entry>& ModelDataManager::uiModels() {
  static std::vector<Entry> models;  // insertion order, so removals are logged in a stable order
  return models;
}

ModelDataManager::Entry* ModelDataManager::Find(const std::string& key) {
  for (Entry& entry : uiModels())
    if (entry.first == key) return &entry;
  return nullptr;
}

// An unknown key changes nothing. Only the registry's share is dropped: a model still held
// elsewhere lives on.
void ModelDataManager::DeleteModel(const std::string& key) {
  std::erase_if(uiModels(), [&](const Entry& entry) { return entry.first == key; });
}

void ModelDataManager::DeleteAllModel() { uiModels().clear(); }

std::vector<std::string> ModelDataManager::Keys() {
  std::vector<std::string> keys;
  for (const Entry& entry : uiModels()) keys.push_back(entry.first);
  return keys;
}
