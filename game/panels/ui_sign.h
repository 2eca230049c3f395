#pragma once
// The seven-day sign-in calendar: one day's reward per calendar day, strictly in order; a coin
// reward is paid at once with a burst of flying coins. After the seventh day the farm shows the dog.
#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

namespace engine {
class ParticleSystem;
}  // namespace engine
class UISignItem;

class UISign : public engine::ComponentOf<UISign, BtnClickReceiver> {
 public:
  engine::Transform* trsContent = nullptr;       // child i is day i
  engine::ParticleSystem* psSignedEffect = nullptr;

  void Start() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Open();
  void Close();
  void OnBtnClick(engine::Transform* trsTarget) override;
  void HandleUpLandItem(UISignItem* landUpItem);

  // The day rows, in day order (tests, the driver's dump).
  UISignItem* Item(int day) const;

 private:
  engine::Routine SignedEffect();
  // A second close while the close animation runs would count the dialog down twice.
  bool mClosing = false;
};
