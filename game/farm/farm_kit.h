#pragma once
// The farm's one doorway to the kit services it uses (pools, sounds, tips, coin flights, windows,
// atlas frames), so that the farm's components read as their rules and the wiring to the kit sits
// in one file. Each call goes to the kit's service; the small fallbacks below serve the farm
// scene while a service is not built yet, and tests that build half a scene.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

class FarmKit {
 public:
  FarmKit() = delete;

  // ---- pools (keys are the E_EasyPollType strings) ----
  // An active object of the pool `type`, or nullptr when there is no such pool.
  static engine::GameObject* PoolGet(std::string_view type);
  // Back to its pool; destroyed when `type` names no pool.
  static void PoolPut(std::string_view type, engine::GameObject* target);
  // The scene's pools: the children of `root`, each named after its key, whose first child is the
  // template. The scene builder registers them; a scene load drops them.
  static void RegisterPools(engine::Transform* root);

  // ---- sounds, tips, coin flights ----
  static void PlaySound(const std::string& fileName);
  static void PlayBGM(const std::string& fileName);
  static void ShowMsg(const std::string& msg);
  static void CoinTip(int32_t coinValue, engine::Transform* trsParent, engine::Vector3 posBegin, float scaleBase,
                      float delayTime);
  static void FlyTag(int flyNum, engine::Vector3 posBegin, engine::Vector3 posEnd, engine::Transform* trsParent,
                     engine::Vector3 posRandom, engine::Component* actor);
  static engine::Transform* tipRoot();
  static void tipRoot(engine::Transform* root);
  // Counters for tests: what the farm asked the kit to show.
  struct Counters {
    int coinTips = 0;
    int coinTags = 0;
    int msgs = 0;
    std::string lastMsg;
    std::vector<std::string> sounds;
  };
  static Counters& counters();

  // ---- windows ----
  // The window manager's touch lock.
  static void LockUserTouch(float seconds);
  // The window of type T under the window root (reused, or copied from its template), set active
  // as `autoActive` says; nullptr when the scene has neither.
  template <class T>
  static T* GetWindow(bool autoActive) {
    engine::GameObject* go = FindWindow([](engine::GameObject* o) { return o->GetComponent<T>() != nullptr; });
    if (!go) return nullptr;
    go->SetActive(autoActive);
    return go->GetComponent<T>();
  }
  // The window manager's object (child windows) and its templates; the scene builder sets them.
  static void RegisterWindows(engine::Transform* windowRoot, std::vector<engine::GameObject*> templates);
  // Type names of the open windows, in child order (the driver's dump).
  static std::vector<std::string> OpenWindowNames();

  // ---- atlas frames ----
  // Shows frame `nameTemplate` (every "*" replaced by the index, clamped at 0) on the renderer or image.
  static std::string FrameName(const std::string& nameTemplate, int index);
  static void SetFrame(engine::SpriteRenderer* sr, const std::string& nameTemplate, int index);
  static void SetFrame(engine::Image* img, const std::string& nameTemplate, int index, bool nativeSize);

  // Drops every registration (a new scene, a test).
  static void Reset();

 private:
  static engine::GameObject* FindWindow(const std::function<bool(engine::GameObject*)>& has);
};
