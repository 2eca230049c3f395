#pragma once
// The estate panel: the player's wealth and the share of the country it beats, and one row each
// for the house, the car and the clothes; a row's "btnUp" buys the item's next level, which raises
// prestige (and so the honour title) and the earnings bonuses. Opened from the HUD's estate and
// title buttons and from the house, car and farmer on the farm.
#include <cstdint>

#include "engine/object.h"
#include "game/panels/upgrade_list_panel.h"

namespace engine {
class Text;
}  // namespace engine
class UIEstateItem;

class UIEstate : public engine::ComponentOf<UIEstate, UpgradeListPanel> {
 public:
  engine::Text* txtEstateTip = nullptr;
  engine::Text* txtPrestige = nullptr;

  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Open();
  void OnBtnClick(engine::Transform* trsTarget) override;
  void HandleUpLandItem(UIEstateItem* estateItem);
  void OnCoinDirty() override;

  // 1 + (rate - 1)^3 in single precision: the curve of the share figure.
  static float easeOutCubic(float rate);
  // The share of the country beaten by that wealth, in whole percent (ties to even).
  static int32_t BeatenPercent(int32_t estate);
};
