#pragma once
// The game's pools by name: every direct child of the manager that carries a BhvEasyPool is reached
// under its object name (the E_EasyPollType values). Reached as EasyPoolMgr::I (App::EasyPoolMgr()).
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object.h"
#include "game/services/bhv_easy_pool.h"

class EasyPoolMgr : public engine::ComponentOf<EasyPoolMgr> {
 public:
  // The manager made last; empty once it is destroyed.
  static inline engine::Ref<EasyPoolMgr> I;

  std::unordered_map<std::string, BhvEasyPool*> ht;

  void Awake() override;

  // An active object from the pool of that name; nullptr when there is no such pool.
  engine::GameObject* GetTarget(std::string_view type);
  // Back into the pool of that name; with no such pool the object is destroyed.
  void PutTarget(std::string_view type, engine::GameObject* target);
  // Every child of `target` back into the pool (or destroyed when there is none).
  void PutAll(std::string_view type, engine::GameObject* target);

  BhvEasyPool* FindPool(std::string_view type) const;

  void RemapReferences(engine::ReferenceRemapper& r) override {
    for (auto& [name, pool] : ht) r(pool);
  }
};
