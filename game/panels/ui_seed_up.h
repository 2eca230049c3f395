#pragma once
// The seed upgrade panel: one row per seed (child i of trsContent is seed i); a tap on a row's
// "btnUp" buys the seed's next level for coins. Opened from the HUD's seed button.
#include "engine/object.h"
#include "game/panels/upgrade_list_panel.h"

class UISeedUpItem;

class UISeedUp : public engine::ComponentOf<UISeedUp, UpgradeListPanel> {
 public:
  void Open();
  void OnBtnClick(engine::Transform* trsTarget) override;
  void HandleUpSeedItem(UISeedUpItem* seedUpItem);
  void OnCoinDirty() override;
};
