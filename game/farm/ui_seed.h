#pragma once
// The planting panel: opened by a tap on an empty unlocked plot, it lists every seed; a tap buys a
// locked seed, plants an allowed one on the selected plot, or refuses one that needs better land.
#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

namespace engine {
class CanvasGroup;
}
class UISeedItem;

class UISeed : public engine::ComponentOf<UISeed, BtnClickReceiver> {
 public:
  engine::Transform* trsSeedContent = nullptr;
  engine::Transform* trsSvRoot = nullptr;
  engine::CanvasGroup* cgSVRoot = nullptr;
  engine::CanvasGroup* cgRoot = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Open();
  void Close();
  void OnBtnClick(engine::Transform* trsTraget) override;

 private:
  void ActClose();
  void Seed(UISeedItem* seedItem);
  void OnCoinDirty();
};
