#pragma once
// Bases of the managers that are scene components, made on the first read of Instance() on a new
// object named "[TypeName]":
// - SingletonComponent<T> survives scene loads and destroys its object when the application quits
//   (AudioManager, DownloadManager);
// - SceneComponent<T> belongs to the current scene and goes with it.
// A destroyed instance reads as gone and the next read makes a fresh one. An instance placed in a
// scene by hand does not register itself.
//   class AudioManager : public KivUtils::SingletonComponent<AudioManager> { ... };
#include <string>
#include <typeinfo>

#include "engine/object.h"
#include "game/util/singleton.h"

namespace KivUtils {

namespace detail {
// The instance is stored before the object is activated, so its Awake and OnEnable may read
// Instance() of their own type without making a second object.
template <class T>
T* CreateSingletonObject(engine::Ref<T>& slot, bool survivesSceneLoads) {
  engine::GameObject* go = engine::GameObject::Create("[" + TypeName(typeid(T)) + "]", nullptr, false);
  T* component = go->template AddComponent<T>();
  slot = component;
  if (survivesSceneLoads) engine::DontDestroyOnLoad(go);
  go->SetActive(true);
  return component;
}
}  // namespace detail

template <class T>
class SingletonComponent : public engine::ComponentOf<T> {
 public:
  static T& Instance() {
    if (!m_instance) CreateInstance();
    return *m_instance.get();
  }
  static void CreateInstance() {
    if (!m_instance) detail::CreateSingletonObject(m_instance, true);
  }

  // A derived class that handles quitting itself calls this too.
  void OnApplicationQuit() override {
    if (T* instance = m_instance.get()) engine::GameObject::Destroy(instance->gameObject());
  }

 protected:
  // Empty once the instance's component is destroyed.
  static inline engine::Ref<T> m_instance;
};

template <class T>
class SceneComponent : public engine::ComponentOf<T> {
 public:
  static T& Instance() {
    if (!m_instance) CreateInstance();
    return *m_instance.get();
  }
  static void CreateInstance() {
    if (!m_instance) detail::CreateSingletonObject(m_instance, false);
  }

 protected:
  static inline engine::Ref<T> m_instance;
};

}  // namespace KivUtils
