/*
 * Checks UIImageFlyTo, which launches pooled pictures towards a target and gives them back to the
 * BhvEasyPool when they are done. Burst builds the object with a coin child and notes the time and
 * object of each launch through onParticleEmit; the tests advance the world and compare those
 * notes with inFlight, the free count and the pictures' positions.
 */
#include "game/ui/ui_image_fly_to.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object.h"
#include "engine/testing.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "game/services/bhv_easy_pool.h"

using engine::GameObject;
using engine::Vector3;

namespace {
struct Burst {
  engine::TestWorld world;
  GameObject* go = nullptr;
  UIImageFlyTo* fly = nullptr;
  BhvEasyPool* pool = nullptr;
  std::vector<float> emittedAt;
  std::vector<GameObject*> pictures;
  Burst() {
    go = GameObject::Create("burst", nullptr, false);
    GameObject* coin = GameObject::Create("coin", go->transform());
    // A scale other than 1, so that a picture coming back with a plain unit scale would be
    // noticed.
    coin->transform()->SetLocalScale({2, 2, 2});
    pool = go->AddComponent<BhvEasyPool>();
    pool->initCacheSize = 12;
    fly = go->AddComponent<UIImageFlyTo>();
    fly->onParticleEmit = [this](GameObject* p, int, int) {
      emittedAt.push_back(engine::Time::time);
      pictures.push_back(p);
    };
    go->SetActive(true);
  }
  // Runs before the members are destroyed, so no tween outlives the world whose objects it moves.
  ~Burst() { engine::Tweens::KillAll(); }
};
}  // namespace

TEST(UIImageFlyTo, DefaultsEmitTenPicturesApartThatAllComeBack) {
  Burst b;
  const int free = b.pool->freeCount();
  b.fly->Emit(Vector3(500, 0, 0));
  EXPECT_EQ(b.emittedAt.size(), 1u) << "the first picture comes at once";
  // Nine gaps of 0.05 s put the last launch at about 0.45 s.
  b.world.Advance(0.6f);
  ASSERT_EQ(b.emittedAt.size(), 10u);
  for (size_t i = 1; i < 10; ++i) EXPECT_NEAR(b.emittedAt[i] - b.emittedAt[i - 1], 0.05f, 0.017f) << i;
  EXPECT_EQ(b.fly->inFlight(), 10);
  b.world.Advance(3);
  EXPECT_EQ(b.fly->inFlight(), 0);
  EXPECT_EQ(b.pool->freeCount(), free);
  for (GameObject* p : b.pictures) {
    EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(p->transform()->localScale(), Vector3(2, 2, 2)) << "back at its normal scale";
  }
}

TEST(UIImageFlyTo, ExplodeSpreadsAtEqualAnglesAllInOneFrame) {
  Burst b;
  b.fly->emitTime = 0;
  b.fly->spawnType = UIImageFlyTo::SpawnType::Explode;
  b.fly->moveType = UIImageFlyTo::MoveType::Liner;
  b.fly->moveDelayTime = 1;  // every pop-out (0.1 to 0.5 s) is over before any flight starts
  b.fly->Emit(Vector3(0, 0, 0), Vector3(0, 900, 0), 8, 1, b.fly->onParticleEmit);
  EXPECT_EQ(b.pictures.size(), 8u) << "launched in the same frame";
  // 0.55 s lies between the longest pop-out and the end of the 1 s delay, so the pictures rest on
  // their ring while measured.
  b.world.Advance(0.55f);
  for (size_t i = 0; i < 8; ++i) {
    const Vector3 p = b.pictures[i]->transform()->position();
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    EXPECT_GE(r, 80 - 0.01f) << i;
    EXPECT_LE(r, 100 + 0.01f) << i;
    float deg = std::atan2(p.y, p.x) * 180 / 3.14159265f;
    // atan2 answers in -180..180, so picture 5 reads -135 and becomes 225. The small margin keeps
    // picture 0 near 0 when rounding makes it slightly negative.
    if (deg < -0.01f) deg += 360;
    EXPECT_NEAR(deg, 45.0f * static_cast<float>(i), 0.05f) << i;
  }
  b.world.Advance(3.5f);
  EXPECT_EQ(b.fly->inFlight(), 0);
}

TEST(UIImageFlyTo, NothingOnADisabledComponent) {
  Burst b;
  b.fly->SetEnabled(false);
  b.fly->Emit(Vector3(1, 1, 0), 3, 0.5f);
  b.world.Advance(1);
  EXPECT_TRUE(b.pictures.empty());
}
