#pragma once
// Pools made on demand from templates loaded by resource path (templateRootPath + "/" + pool name),
// each a new BhvEasyPool object under `parent`. Template resources are scene objects made by
// builders registered under their path (the effects under "sfx/..."), built once, kept inactive.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object.h"

class BhvEasyPool;

class PoolFactory {
 public:
  PoolFactory() = default;
  PoolFactory(engine::Transform* root, std::string resourceRootPath);

  std::unordered_map<std::string, BhvEasyPool*> pools;
  std::string templateRootPath;
  engine::Ref<engine::Transform> parent;

  BhvEasyPool* CreatePool(const std::string& poolName, int initCacheSize);
  // The registered pool, or a new one with 3 copies.
  BhvEasyPool* GetPool(const std::string& poolName);
  // From the pool (made if needed); nullptr when cacheMax is not 0, no object is free and the pool
  // already held more than cacheMax children at its last put.
  engine::GameObject* GetObjectFromPool(const std::string& poolName, int cacheMax);
  void PutSceneObject(engine::GameObject* obj, const std::string& name);
  void ClearAll();

  // Template resources: a builder makes the template object (it is kept inactive and reused for
  // every later load of the path until it is destroyed).
  using TemplateBuilder = std::function<engine::GameObject*()>;
  static void RegisterTemplate(std::string path, TemplateBuilder builder);
  static engine::GameObject* LoadTemplate(const std::string& path);
};
