#pragma once
// The scene's object pools as a scene editor would hold them: an EasyPoolMgr with one pool per
// E_EasyPollType key, each pool's first child its template (rice clumps with their tufts, the plot
// effects as particle systems, bird and pest, the flying coin, the message and coin tips); and the
// effect templates the EffectManager loads from "sfx".
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class EasyPoolMgr;

class PoolTemplates {
 public:
  PoolTemplates() = delete;

  // Sorting orders of the world pictures, over the plot grounds (0).
  static constexpr int kRiceOrder = 10;
  static constexpr int kEffectOrder = 20;
  static constexpr int kCreatureOrder = 30;

  // Built under `parent` (inactive until every pool and template is in place), then activated: the
  // pools make their copies and the manager becomes EasyPoolMgr::I.
  static EasyPoolMgr* BuildEasyPoolMgr(engine::Transform* parent);
  // Makes the template of one key under `parent` (nullptr for a key that is not a pool name).
  static engine::GameObject* BuildTemplate(const std::string& key, engine::Transform* parent);
  // The plot effects as "sfx/<key>" templates for PoolFactory and the EffectManager.
  static void RegisterEffectTemplates();
  // How many copies each pool makes in advance.
  static int InitCacheSize(const std::string& key);
};
