#pragma once
// One land plot of the farm: locked, empty, growing or ripe. It counts a growing crop down every
// frame, switches its picture at half time and at ripeness, routes taps (unlock dialog, planting
// panel, harvest) and plays the pooled effects of planting, growth, unlocking and the speed-up.
#include <array>
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class Canvas;
class SpriteRenderer;
class Text;
}  // namespace engine

enum class E_SeedState : int32_t { None = 0, Growthing, Gain };
enum class E_SeedGrowthState : int32_t { None = 0, Lv0, Lv1, Lv2 };

class UILandItem : public engine::ComponentOf<UILandItem>, public engine::IPointerClickHandler {
 public:
  engine::Canvas* canvas = nullptr;
  engine::SpriteRenderer* srWater = nullptr;
  engine::Transform* trsRiceRoot = nullptr;
  engine::GameObject* goUnLockTip = nullptr;
  engine::GameObject* goSeedTip = nullptr;
  engine::GameObject* goGainTip = nullptr;
  engine::GameObject* goGrowthTip = nullptr;
  engine::Text* txtGrowthTime = nullptr;
  engine::GameObject* goLockTip = nullptr;
  E_SeedState mSeedState = E_SeedState::None;
  E_SeedGrowthState seedGrowthState = E_SeedGrowthState::Lv0;
  std::array<float, 3> waterState{1, 0.5f, 0};
  std::string seedGrowthTagType;
  int32_t id = -1;
  bool mIsLock = true;
  bool isShowUnLockTip = false;
  bool isShowSeedTip = false;
  int32_t mLandLv = -1;
  int32_t mSeedLv = -1;
  int32_t mSeedTimeShow = -1;
  std::array<float, 3> mSeedTimeStateArr{0, 0, 0};
  float mSeedTime = 0;

  int32_t landLv() const { return mLandLv; }
  void landLv(int32_t value) {
    mLandLv = value;
    mIsLock = value == -1;
  }
  int32_t seedLv() const { return mSeedLv; }
  void seedLv(int32_t value) { mSeedLv = value; }
  float seedTime() const { return mSeedTime; }
  void seedTime(float value) { mSeedTime = value < 0 ? 0 : value; }

  void Start() override;
  void Update() override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Reset();
  void Init();
  void RefreshAllState();
  void RefreshLandImg();
  void Seed(int32_t inSeedLv);
  engine::Routine SeedSpeedUp();
  engine::Vector2 GetTargetPoint(engine::GameObject* obj, engine::Canvas* targetCanvas);
  // The tap routing (the collider's click lands here).
  void OnTap();

 private:
  void RefreshSeedImg();
  void RefreshSeedGrowthStateTime();
  void RefreshGrowthState();
  void RefreshSeedGrowthState(int growthState);
  void RefreshGrowthTime();
  void UnLockLand(int32_t inLandId);
  void GainRice();
  engine::Routine SeedPS();
  engine::Routine SeedUpLvEffect();
  engine::Routine UnlockLandItemEffect();
  // The harvest coins' start point on the HUD canvas.
  engine::Vector3 CoinStartPoint();
};
