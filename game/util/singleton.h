#pragma once
// Base of the managers that are plain objects: one instance per type, made on the first read.
//   class TipManager : public KivUtils::Singleton<TipManager> { ... };
//   TipManager::Instance().ShowTip(...);
// Nothing is made before its first read, so the order of first reads is the order of construction.
#include <memory>
#include <string>
#include <typeinfo>

namespace KivUtils {

namespace detail {
// The type's own name without namespaces ("AudioManager" for KivUtils::AudioManager): names the
// object of a component singleton and the resource of a settings asset.
std::string TypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  static T& Instance() {
    if (!m_instance) m_instance.reset(new T());
    return *m_instance;
  }
  // Forgets (and frees) the instance; the next read makes a new one. Nobody may keep a reference to
  // the old instance across this call.
  static void Destroy() { m_instance.reset(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;

  static inline std::unique_ptr<T> m_instance;
};

}  // namespace KivUtils
