#pragma once
// The land upgrade panel: one row per plot (child i of trsContent is plot i); a tap on a row's
// "btnUp" buys the plot's next level for coins and announces the plot (the farm redraws it).
// Opened from the HUD's land button.
#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

class UILandUpItem;

class UILandUp : public engine::ComponentOf<UILandUp, BtnClickReceiver> {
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
  void HandleUpLandItem(UILandUpItem* landUpItem);
  void OnCoinDirty();
};
