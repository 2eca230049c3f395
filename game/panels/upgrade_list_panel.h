#pragma once
// What the seed, land and estate panels share: a list of upgrade rows under trsContent whose price
// colours follow the coins, the pop-up opening and closing, and the close button.
#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

class UpgradeListPanel : public BtnClickReceiver {
 public:
  engine::Transform* trsContent = nullptr;
  // Taps while the close animation runs are dropped: the window is going (a second close would
  // count the panel off twice).
  bool mClosing = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(trsContent); }

  void Close();
  // Each row checks its price against the coins.
  virtual void OnCoinDirty() = 0;

 protected:
  UpgradeListPanel() = default;
  UpgradeListPanel(const UpgradeListPanel&) = default;

  // Clears the closing guard and pops the panel up (touch lock, count of open dialogs).
  void OpenPopup();
  // True when the tap is dealt with here: any tap while closing (dropped), or the close button.
  bool TakeCloseTap(engine::Transform* trsTarget);

  template <class Item>
  void CheckRowCoins() {
    if (!trsContent) return;
    for (engine::Transform* child : trsContent->children())
      if (auto* item = child->GetComponent<Item>()) item->CheckCoin();
  }
};
