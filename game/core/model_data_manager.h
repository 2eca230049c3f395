#pragma once
// A process-wide registry of model objects by text key; an empty key stands for the model type's
// full name. Models are shared: every GetModel of a key returns the same object.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "game/core/serialize_tool.h"

class IModelData {
 public:
  virtual ~IModelData() = default;
  virtual void Init() = 0;  // for the model's owner; the registry never calls it
};

class ModelDataManager {
 public:
  template <class T>
  static void AddModel(const std::string& key, std::shared_ptr<T> model = nullptr) {
    const std::string k = KeyOf<T>(key);
    if (Find(k) != nullptr) {
      engine::Log::Warning("Model 已存在:" + k);
      return;
    }
    uiModels().emplace_back(k, model ? std::move(model) : std::make_shared<T>());
  }

  // The model under the key, made and stored on first use. A stored model of another type is a
  // caller error and reads as empty.
  template <class T>
  static std::shared_ptr<T> GetModel(const std::string& key = "") {
    const std::string k = KeyOf<T>(key);
    if (auto* entry = Find(k)) return std::dynamic_pointer_cast<T>(entry->second);
    auto model = std::make_shared<T>();
    AddModel<T>(k, model);
    engine::Log::Info("自动加入 Model" + k);
    return model;
  }

  static void DeleteModel(const std::string& key);
  template <class T>
  static void DeleteModel(const std::string& key = "") {
    DeleteModel(KeyOf<T>(key));
  }

  static void DeleteAllModel();
  template <class T>
  static void DeleteAllModel() {
    std::vector<std::string> keys;
    for (auto& [k, model] : uiModels()) {
      if (std::dynamic_pointer_cast<T>(model)) {
        engine::Log::Info("移除 Model:" + k);
        keys.push_back(k);
      }
    }
    for (const std::string& k : keys) DeleteModel(k);
  }

  // Keys in the order they were added.
  static std::vector<std::string> Keys();

 private:
  using Entry = std::pair<std::string, std::shared_ptr<IModelData>>;
  static std::vector<Entry>& uiModels();
  static Entry* Find(const std::string& key);

  template <class T>
  static std::string KeyOf(const std::string& key) {
    return key.empty() ? FullTypeName<T>() : key;
  }
};
