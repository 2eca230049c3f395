#pragma once
// Floating feedback: a rising message tip (a refusal such as too few coins) and a rising coin
// amount at a given place, both taken from their pools. Reached as App::TipManager().
#include <cstdint>
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "game/util/singleton.h"

class TipManager : public KivUtils::Singleton<TipManager> {
 public:
  // Parent of the tips and flying coins: the HUD's message root, set before its first frame.
  engine::Ref<engine::Transform> trsRoot;
  // What runs the delayed coin tips when set (the HUD hands itself over with trsRoot); else
  // GameCtrl.uigame, else the tip's parent.
  engine::Ref<engine::Component> routineHost;
  void ShowMsg(std::string msg);
  // A coin tip of coinValue under trsParent at world position posBegin, scaled by scaleBase,
  // after delayTime seconds (0: the next fixed step).
  void CoinTip(int32_t coinValue, engine::Transform* trsParent, engine::Vector3 posBegin, float scaleBase,
               float delayTime);

 private:
  friend class KivUtils::Singleton<TipManager>;
  TipManager() = default;
  static engine::Routine CoinTipLater(int32_t coinValue, engine::Ref<engine::Transform> trsParent,
                                      engine::Vector3 posBegin, float scaleBase, float delayTime);
};
