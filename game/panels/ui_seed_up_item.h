#pragma once
// One row of the seed upgrade panel: a seed's name and picture, the level step on offer with its
// yield gain and price, the land level the seed needs; a lock tip while the seed is not bought yet
// (its first step still previewed) and a top-level tip at its last level.
#include <cstdint>

#include "engine/object.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
namespace KivUtils::EasyCSV {
struct CSVSeedBase;
}  // namespace KivUtils::EasyCSV

class UISeedUpItem : public engine::ComponentOf<UISeedUpItem> {
 public:
  engine::Text* txtName = nullptr;
  engine::Text* txtLv = nullptr;
  engine::Text* txtYieldRate = nullptr;
  engine::Text* txtLandLvLimit = nullptr;
  engine::Text* txtCoin = nullptr;
  engine::Image* imgRice = nullptr;  // carries a UIAtlasFrame: frame index = seed id
  engine::GameObject* goCoin = nullptr;
  engine::GameObject* goBtnUp = nullptr;
  engine::GameObject* goUpMaxTip = nullptr;
  engine::GameObject* goLockTip = nullptr;
  int32_t upNeedMoney = 0;
  int32_t id = 0;
  bool mIsLock = false;
  bool isMaxLv = false;  // a seed never leaves its top level
  int32_t mLv = -1;
  const KivUtils::EasyCSV::CSVSeedBase* seedBase = nullptr;

  int32_t lv() const { return mLv; }
  void lv(int32_t value) {
    mLv = value;
    mIsLock = value == -1;
  }

  void Init();
  void CheckCoin();
  void RemapReferences(engine::ReferenceRemapper& r) override;
};
