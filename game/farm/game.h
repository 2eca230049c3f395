#pragma once
// The farm scene's controller: sets the six plots up from the record before the first frame,
// places the unlock and planting hints, keeps the standing yield, follows the events that change
// the farm (planting, harvest, unlocking, estate levels, the dog, the speed-up advert) and flies
// the birds and pests of the random events in and out.
#include <vector>

#include "engine/object.h"

class UILandItem;

class Game : public engine::ComponentOf<Game> {
 public:
  engine::Transform* trsLandRoot = nullptr;
  engine::Transform* trsSkin = nullptr;
  engine::Transform* trsCat = nullptr;
  engine::Transform* trsDog = nullptr;
  engine::Transform* trsCar = nullptr;
  engine::Transform* trsHouse = nullptr;
  engine::Transform* trsAdSpeedUp = nullptr;
  engine::Transform* trsEffectRoot = nullptr;
  std::vector<engine::Ref<engine::GameObject>> birdList;

  void Start() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void RefreshLandSeed();
  UILandItem* Land(int index) const;

  // Event handlers.
  void Seed(int32_t seedId);
  void UnlockLandItem(int32_t inLandId);
  void AdShow();
  void LandSeedDirty();
  void ClothesLvUp();
  void CarLvUp();
  void HouseLvUp();
  void CheckOwnDog();
  void LandItemUp(int32_t landId);
  void RandomEventDeinsectizationEnter();
  void RandomEventDeinsectizationExit();
  void RandomEventDiveBirdEnter();
  void RandomEventDiveBirdExit();

  // The tuft-choice rule: up to `slots` of n tufts, each taken when the tufts left are no more than
  // the free slots, or on a uniform draw above 0.5. Indices of the chosen tufts by slot, -1 = empty.
  static std::vector<int> ChooseTufts(int n, int slots);

 private:
  void LoadSkins();
  engine::Routine CheckSeedState();
  // Sends birds (or pests) to the chosen tufts; false when none was sent.
  bool SendFlyers(bool birds);
  void SendAway(bool birds);
  // The flyer that opens the dialog when no plot filled the opener's slot (a one-tuft clump).
  engine::Ref<engine::GameObject> mFallbackOpener;
};
