#pragma once
// One row of the land upgrade panel: a plot's name ("一号土地"), picture of its level, the level step
// on offer with its growth-time and seed-limit changes and its price; a lock tip while the plot is
// locked (its first step still previewed) and a top-level tip at the last land level.
#include <cstdint>

#include "engine/object.h"

namespace engine {
class Text;
}  // namespace engine
class UIAtlasFrame;

class UILandUpItem : public engine::ComponentOf<UILandUpItem> {
 public:
  engine::Text* txtName = nullptr;
  engine::Text* txtLv = nullptr;
  engine::Text* txtGrowthTimeRate = nullptr;
  engine::Text* txtLandSeedLimit = nullptr;
  engine::Text* txtCoin = nullptr;
  UIAtlasFrame* atlasFrameLand = nullptr;  // frame index = the plot's level
  engine::GameObject* goCoin = nullptr;
  engine::GameObject* goBtnUp = nullptr;
  engine::GameObject* goUpMaxTip = nullptr;
  engine::GameObject* goLockTip = nullptr;
  int32_t upNeedMoney = 0;
  int32_t id = 0;
  bool isMaxLv = false;  // a plot never leaves its top level
  bool mIsLock = false;
  int32_t mLv = -1;

  int32_t lv() const { return mLv; }
  void lv(int32_t value) {
    mLv = value;
    mIsLock = value == -1;
  }

  void Init();
  void CheckCoin();
  void RemapReferences(engine::ReferenceRemapper& r) override;
};
