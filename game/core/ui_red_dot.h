#pragma once
// A red dot on a HUD button: shows goRedDot (and goEffect, when set) while the rule of its type
// holds, and follows the badge events of the bus while it is enabled.
#include "engine/object.h"
#include "game/core/red_dot_ctrl.h"

class UIRedDot : public engine::ComponentOf<UIRedDot> {
 public:
  engine::Ref<engine::GameObject> goRedDot;
  engine::Ref<engine::GameObject> goEffect;  // optional
  E_RedDotType type = E_RedDotType::None;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  // Bus handlers (RedDot_CoinDirty, RedDot_SignDirty, RedDot_TaskDirty); each looks only at the
  // rules of its own kind.
  void CoinDirty();
  void SignDirty();
  void TaskDirty();

 private:
  void Show(bool visible);
};
