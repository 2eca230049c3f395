/*
 * Sends requests by name to the matching BhvEasyPool among the manager's children. The table is
 * filled once in Awake, so a pool added or renamed later is not found. For an unknown name, a
 * request yields nullptr and a returned object is destroyed.
 */
#include "game/services/easy_pool_mgr.h"

#include <vector>

#include "engine/log.h"

using engine::GameObject;
using engine::Transform;

void EasyPoolMgr::Awake() {
  I = this;
  ht.clear();
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children) {
    auto* pool = child->gameObject()->GetComponent<BhvEasyPool>();
    if (!pool) continue;
    // emplace leaves an existing entry alone, so the first pool of a name stays registered.
    if (!ht.emplace(child->name(), pool).second) {
      // Two pools of one name are a setup error: the rest of the list is not read.
      engine::Log::Error("EasyPoolMgr: a pool named " + child->name() + " is already registered");
      return;
    }
  }
}

BhvEasyPool* EasyPoolMgr::FindPool(std::string_view type) const {
  auto it = ht.find(std::string(type));
  // The table is not updated when a pool is destroyed, so such an entry is treated like a missing
  // name.
  if (it == ht.end() || !it->second || it->second->destroyed()) return nullptr;
  return it->second;
}

GameObject* EasyPoolMgr::GetTarget(std::string_view type) {
  BhvEasyPool* pool = FindPool(type);
  return pool ? pool->Get() : nullptr;
}

void EasyPoolMgr::PutTarget(std::string_view type, GameObject* target) {
  if (!target) return;
  if (BhvEasyPool* pool = FindPool(type))
    pool->Put(target);
  else
    GameObject::Destroy(target);
}

void EasyPoolMgr::PutAll(std::string_view type, GameObject* target) {
  if (!target) return;
  BhvEasyPool* pool = FindPool(type);
  // Copied because Put moves each child out of `target`, which would change the list during the
  // loop.
  const std::vector<Transform*> children = target->transform()->children();
  for (Transform* child : children) {
    if (pool)
      pool->Put(child->gameObject());
    else
      GameObject::Destroy(child->gameObject());
  }
}
