#pragma once
// An on/off switch: a tap flips isOn; value changes reach onValueChanged; the `graphic`
// (a check mark) shows while on.
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  Graphic* graphic = nullptr;

  bool isOn() const { return mIsOn; }
  void SetIsOn(bool value);               // notifies when it changes
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(const PointerEventData& data) override;
  void Awake() override;
  void RemapReferences(ReferenceRemapper& r) override;

 private:
  void ShowGraphic();
  bool mIsOn = true;
};

}  // namespace engine
