/*
 * Turns a pool name into a live pool and its objects. A request passes from GetObjectFromPool
 * through GetPool to CreatePool, which loads the template by path and hangs a new pool under the
 * parent. Templates sit in one table shared by all factories, while each factory has its own map
 * of pools. A builder must be registered before its path is asked for; a failed creation leaves no
 * entry, so the next request tries again.
 */
#include "game/services/pool_factory.h"

#include "engine/log.h"
#include "game/services/bhv_easy_pool.h"

using engine::GameObject;

namespace {
struct TemplateEntry {
  PoolFactory::TemplateBuilder build;
  engine::Ref<GameObject> made;
};
std::unordered_map<std::string, TemplateEntry>& Templates() {
  static std::unordered_map<std::string, TemplateEntry> templates;
  return templates;
}
}  // namespace

void PoolFactory::RegisterTemplate(std::string path, TemplateBuilder builder) {
  // Registering a path again replaces its builder and forgets the object already made, so the next
  // load builds a new one.
  TemplateEntry& e = Templates()[std::move(path)];
  e.build = std::move(builder);
  e.made.reset();
}

GameObject* PoolFactory::LoadTemplate(const std::string& path) {
  auto it = Templates().find(path);
  if (it == Templates().end() || !it->second.build) return nullptr;
  if (GameObject* made = it->second.made.get()) return made;
  GameObject* made = it->second.build();
  if (!made) return nullptr;
  made->SetActive(false);
  engine::DontDestroyOnLoad(made);  // a resource outlives the scene that first loaded it
  it->second.made = made;
  return made;
}

PoolFactory::PoolFactory(engine::Transform* root, std::string resourceRootPath)
    : templateRootPath(std::move(resourceRootPath)), parent(root) {}

BhvEasyPool* PoolFactory::CreatePool(const std::string& poolName, int initCacheSize) {
  // A destroyed pool counts as absent, and its entry is overwritten below.
  if (auto it = pools.find(poolName); it != pools.end() && it->second && !it->second->destroyed()) {
    engine::Log::Info(poolName + " 对象池已生成，请勿重复创建");
    return it->second;
  }
  const std::string path = templateRootPath + "/" + poolName;
  GameObject* templateObject = LoadTemplate(path);
  if (!templateObject) {
    engine::Log::Warning(poolName + " 对象池创建失败，不存在路径:" + path);
    return nullptr;
  }
  // The object is switched on only after the fields are set, so the pool comes up with its
  // template and size in place.
  GameObject* go = GameObject::Create(poolName, parent.get(), false);
  auto* pool = go->AddComponent<BhvEasyPool>();
  pool->cloneObject = templateObject;
  pool->initCacheSize = initCacheSize;
  pools[poolName] = pool;
  go->SetActive(true);
  return pool;
}

BhvEasyPool* PoolFactory::GetPool(const std::string& poolName) {
  if (auto it = pools.find(poolName); it != pools.end() && it->second && !it->second->destroyed()) return it->second;
  return CreatePool(poolName, 3);
}

GameObject* PoolFactory::GetObjectFromPool(const std::string& poolName, int cacheMax) {
  BhvEasyPool* pool = GetPool(poolName);
  if (!pool) return nullptr;
  // The limit matters only when nothing is free: with cacheMax 5, a cacheCount of 6 is refused but
  // 5 still goes on to Get.
  if (cacheMax != 0 && pool->freeCount() == 0 && cacheMax < pool->cacheCount) return nullptr;
  return pool->Get();
}

void PoolFactory::PutSceneObject(GameObject* obj, const std::string& name) {
  // A name with no pool yet gets one here, so a put can also create.
  if (BhvEasyPool* pool = GetPool(name)) pool->Put(obj);
}

void PoolFactory::ClearAll() {
  for (auto& [name, pool] : pools)
    if (pool && !pool->destroyed()) pool->ClearAll();
}
