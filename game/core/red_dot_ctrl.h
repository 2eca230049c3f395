#pragma once
// The rules behind the HUD's red dots: something can be upgraded with the coins in hand, the task
// is done, or today's sign-in is open. Every rule answers false until Init (App::Init calls it once
// the record and the tables are loaded). Reached as App::RedDotCtrl().
#include <cstdint>

#include "game/util/singleton.h"

enum class E_RedDotType : int32_t { None = 0, Task = 1, EstateUp = 2, LandUp = 3, SeedUp = 4, Sign = 5 };

class RedDotCtrl : public KivUtils::Singleton<RedDotCtrl> {
 public:
  RedDotCtrl() = default;

  void Init() { mIsInit = true; }

  bool IsCanSign() const;
  // An unlocked seed within the seedLimit of the highest land level can buy its next level.
  bool IsCanSeedUp() const;
  // An unlocked land below the top level can buy its next level.
  bool IsCanLandItemUp() const;
  // House, car or clothes can buy their next level.
  bool IsCanEstateUp() const;
  bool IsTaskComplete() const;

 private:
  bool mIsInit = false;
};
