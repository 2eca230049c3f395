#pragma once
// The farm's one doorway to the kit services it calls (pools, sounds, tips, coin flights, the
// window manager, atlas frames), so that the farm's components read as their rules. Each call goes
// to the kit's service and does nothing when the scene lacks it (tests that build half a scene);
// the counters let tests see what the farm asked for.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/ui/ui_manager.h"

namespace engine {
class Image;
}  // namespace engine

class FarmKit {
 public:
  FarmKit() = delete;

  // Pools, by the E_EasyPollType keys.
  static engine::GameObject* PoolGet(std::string_view type);
  static void PoolPut(std::string_view type, engine::GameObject* target);

  static void PlaySound(const std::string& fileName);
  static void PlayBGM(const std::string& fileName);
  static void ShowMsg(const std::string& msg);
  static void CoinTip(int32_t coinValue, engine::Transform* trsParent, engine::Vector3 posBegin, float scaleBase,
                      float delayTime);
  static void FlyTag(int flyNum, engine::Vector3 posBegin, engine::Vector3 posEnd, engine::Transform* trsParent,
                     engine::Vector3 posRandom, engine::Component* actor);
  // TipManager's parent of tips and flying coins.
  static engine::Transform* tipRoot();

  struct Counters {
    int coinTips = 0;     // TipManager::CoinTip calls by the farm (the record's own tip not included)
    int coinTags = 0;     // coins sent flying
    int msgs = 0;
    std::string lastMsg;
    std::vector<std::string> sounds;
  };
  static Counters& counters();

  static void LockUserTouch(float seconds);
  template <class T>
  static T* GetWindow(bool autoActive) {
    UIManager* manager = UIManager::Instance.get();
    return manager ? manager->GetWindow<T>(autoActive) : nullptr;
  }
  // Object names of the open windows under the window manager, in child order.
  static std::vector<std::string> OpenWindowNames();

  // Shows the frame `nameTemplate` ("*" replaced by the index) on a UI image.
  static void SetFrame(engine::Image* img, const std::string& nameTemplate, int index, bool nativeSize);

  static void ResetCounters();
};
