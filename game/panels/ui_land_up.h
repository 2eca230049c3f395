#pragma once
// The land upgrade panel: one row per plot (child i of trsContent is plot i); a tap on a row's
// "btnUp" buys the plot's next level for coins and announces the plot (the farm redraws it).
// Opened from the HUD's land button.
#include "engine/object.h"
#include "game/panels/upgrade_list_panel.h"

class UILandUpItem;

class UILandUp : public engine::ComponentOf<UILandUp, UpgradeListPanel> {
 public:
  void Open();
  void OnBtnClick(engine::Transform* trsTarget) override;
  void HandleUpLandItem(UILandUpItem* landUpItem);
  void OnCoinDirty() override;
};
