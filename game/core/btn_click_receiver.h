#pragma once
// Base of the components (panels, mostly) whose buttons GameCtrl::AddBtnListener wires: a click on
// any button below the object arrives as OnBtnClick(the button's transform), and the panel tells
// its buttons apart by their object names ("btnClose", "btnUp", "btnAd"). A window of the window
// manager puts its own base in: BtnClickReceiverOf<UIBase>.
//   class UISeedUp : public engine::ComponentOf<UISeedUp, BtnClickReceiverOf<UIBase>> {
//     void Start() override { GameCtrl::AddBtnListener(transform()); }
//     void OnBtnClick(engine::Transform* btn) override { if (btn->name() == "btnClose") Close(); }
//   };
// Underneath it is the named message GameCtrl::kBtnClickMessage, so a component may also register
// that message itself.
#include <any>

#include "engine/object.h"
#include "game/core/game_ctrl.h"

template <class Base>
class BtnClickReceiverOf : public Base {
 public:
  virtual void OnBtnClick(engine::Transform* btn) = 0;

 protected:
  BtnClickReceiverOf() { this->RegisterMessage(GameCtrl::kBtnClickMessage, &BtnClickReceiverOf::ReceiveBtnClick); }
  BtnClickReceiverOf(const BtnClickReceiverOf&) = default;  // the copy keeps the registered message

 private:
  void ReceiveBtnClick(const std::any& arg) {
    if (auto* const* btn = std::any_cast<engine::Transform*>(&arg)) OnBtnClick(*btn);
  }
};

using BtnClickReceiver = BtnClickReceiverOf<engine::Component>;
