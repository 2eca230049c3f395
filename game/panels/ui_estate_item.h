#pragma once
// One row of the estate panel (house, car or clothes, by `type`): the item's picture and level, the
// names of this and the next level, the prestige and earnings bonuses the next level brings, its
// price and the upgrade button (a grandchild of the row); at the last level its own bonuses and a
// top-level mark.
#include <cstdint>

#include "engine/object.h"
#include "game/panels/e_estate_type.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIEstateItem : public engine::ComponentOf<UIEstateItem> {
 public:
  E_EstateType type = E_EstateType::House;
  engine::Image* imgEstate = nullptr;  // carries a UIAtlasFrame: frame index = the item's level
  engine::Text* txtPrestige = nullptr;
  engine::Text* txtOfflineGain = nullptr;
  engine::Text* txtInLineGain = nullptr;
  engine::Text* txtName = nullptr;
  engine::GameObject* goCoinRoot = nullptr;
  engine::Text* txtCoin = nullptr;
  engine::GameObject* goBtnUp = nullptr;
  engine::GameObject* goMaxLv = nullptr;
  engine::Text* txtlv = nullptr;
  int32_t upNeedMoney = 0;
  bool isMaxLv = false;  // an item never leaves its top level

  void Init();
  void InitHouse();
  void InitCar();
  void InitClothes();
  void CheckCoin();
  void RemapReferences(engine::ReferenceRemapper& r) override;

 private:
  // One procedure for the three tables.
  template <class Row>
  void Fill(const Row* cur, const Row* next, bool isMax, const char* lvFormat);
};
