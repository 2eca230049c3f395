#pragma once
// The small dialog that offers to unlock the locked plot just tapped: pay the price, take the
// advert alternative, or close. The plot unlocks itself on the announcement after the close.
#include <cstdint>

#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

namespace engine {
class Text;
}

class UIUnlockLand : public engine::ComponentOf<UIUnlockLand, BtnClickReceiver> {
 public:
  engine::Text* txtUnlockCoin = nullptr;
  int32_t unLockCoin = 0;
  // A second tap while the close animation runs would pay and unlock twice: taps wait for the next Open.
  bool mClosing = false;
  // The price is taken when the plot unlocks, in the same store write as the plot's new level.
  bool mPayOnUnlock = false;

  void Start() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(txtUnlockCoin); }

  void Open();
  void Close(bool isUnlock);
  void OnBtnClick(engine::Transform* trsTarget) override;
};
