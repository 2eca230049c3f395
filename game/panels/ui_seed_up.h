#pragma once
// The seed upgrade panel: one row per seed (child i of trsContent is seed i); a tap on a row's
// "btnUp" buys the seed's next level for coins. Opened from the HUD's seed button.
#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

class UISeedUpItem;

class UISeedUp : public engine::ComponentOf<UISeedUp, BtnClickReceiver> {
 public:
  engine::Transform* trsContent = nullptr;
  // Taps while the close animation runs are dropped: the window is going (a second close would
  // count the panel off twice).
  bool mClosing = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(trsContent); }

  void Open();
  void Close();
  void OnBtnClick(engine::Transform* trsTarget) override;
  void HandleUpSeedItem(UISeedUpItem* seedUpItem);
  void OnCoinDirty();
};
