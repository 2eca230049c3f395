#pragma once
// One seed row of the planting panel: locked with its unlock price, plantable with its base yield,
// or held back by a note that the selected plot's land level is too low.
#include <cstdint>
#include <string>

#include "engine/object.h"

namespace engine {
class Text;
}  // namespace engine
class UIAtlasFrame;

class UISeedItem : public engine::ComponentOf<UISeedItem> {
 public:
  engine::GameObject* goLockRoot = nullptr;
  engine::GameObject* goLandLvLimit = nullptr;
  UIAtlasFrame* atlasFrameRice = nullptr;  // seed picture, frame index = seed id
  engine::Text* txtName = nullptr;
  engine::Text* txtCoin = nullptr;
  engine::Text* txtUnlockCoin = nullptr;
  bool mIsLock = false;
  int32_t mSeedLv = 0;
  int32_t mSeedUpLv = 0;
  int32_t seedUnlockPrice = 0;
  bool isCanSeed = false;
  std::string strLandTip = "土地等级: {0}级";

  bool isLock() const { return mIsLock; }
  int32_t seedLv() const { return mSeedLv; }
  void seedLv(int32_t value) { mSeedLv = value; }
  int32_t seedUpLv() const { return mSeedUpLv; }
  void seedUpLv(int32_t value) {
    mSeedUpLv = value;
    mIsLock = value == -1;
  }

  void Start() override;
  void Init();
  void CheckCoin();
  void RemapReferences(engine::ReferenceRemapper& r) override;
};
