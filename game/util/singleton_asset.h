#pragma once
// Base of settings assets read once from resources: "config/" + the type's name, preferring the
// phone build's "_Android" variant, as JSON through the type's from_json. With neither file (or an
// unreadable one, logged) the instance is a default-made T, never nothing.
//   struct LevelSettings : KivUtils::SingletonAsset<LevelSettings> { int maxLevel = 20; };
//   void from_json(const nlohmann::json& j, LevelSettings& s);
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/util/singleton.h"

namespace KivUtils {

template <class T>
class SingletonAsset {
 public:
  static T& Instance() {
    if (!m_instance) {
      const std::string path = GetPath();
      if (!path.empty()) {
        m_instance = LoadAsset(path + "_Android");
        if (!m_instance) m_instance = LoadAsset(path);
      }
      if (!m_instance) m_instance.reset(new T());
    }
    return *m_instance;
  }
  static std::string GetPath() { return "config/" + detail::TypeName(typeid(T)); }
  // Settings are read in full by Instance(); nothing is left to load.
  void Load() {}
  static void Destroy() { m_instance.reset(); }

 protected:
  static inline std::unique_ptr<T> m_instance;

 private:
  static std::unique_ptr<T> LoadAsset(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    try {
      auto asset = std::unique_ptr<T>(new T());
      nlohmann::json::parse(*text).get_to(*asset);
      return asset;
    } catch (const nlohmann::json::exception& e) {
      engine::Log::Error("SingletonAsset: " + path + " is not a readable " + detail::TypeName(typeid(T)) + ": " +
                         e.what());
      return nullptr;
    }
  }
};

}  // namespace KivUtils
