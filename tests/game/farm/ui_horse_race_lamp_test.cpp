#include "game/farm/ui_horse_race_lamp.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class UIHorseRaceLampTest : public ::testing::Test {
 protected:
  engine::TestWorld world;
  UIHorseRaceLamp* lamp = nullptr;
  GameObject* items[3] = {};

  void Build(int count) {
    auto* go = GameObject::Create("lamp", nullptr, false);
    for (int i = 0; i < count; ++i) items[i] = GameObject::Create("item" + std::to_string(i), go->transform());
    lamp = go->AddComponent<UIHorseRaceLamp>();
    lamp->transitionTime = 0.5f;  // slides settle well before the next one starts
    go->SetActive(true);
  }
  float Y(int i) const { return items[i]->transform()->localPosition().y; }
};

TEST_F(UIHorseRaceLampTest, ThreeItemsTakeTurnsSlidingUp) {
  Build(3);
  world.Frame();
  // Placed one above the other at start; item 0 is the one shown.
  EXPECT_FLOAT_EQ(Y(0), 0);
  EXPECT_FLOAT_EQ(Y(1), 60);
  EXPECT_FLOAT_EQ(Y(2), 120);
  world.Advance(0.8f);
  EXPECT_EQ(lamp->index, 0);
  EXPECT_FLOAT_EQ(Y(0), 0);

  struct Shown {
    int index;
    float y[3];
  };
  // After each slide: the shown item at 0, the one before it above, the other below.
  const Shown rounds[] = {{1, {60, 0, -60}}, {2, {-60, 60, 0}}, {3, {0, -60, 60}}, {4, {60, 0, -60}}};
  for (const Shown& r : rounds) {
    world.Advance(1);
    EXPECT_EQ(lamp->index, r.index);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Y(i), r.y[i], 1e-3) << "index " << r.index << " item " << i;
  }
}

TEST_F(UIHorseRaceLampTest, TheNextItemRisesFromBelowWhileTheShownOneLeavesUpwards) {
  Build(3);
  world.Advance(2.8f);  // index 2: item 2 came up from below
  EXPECT_EQ(lamp->index, 2);
  world.Advance(0.45f);  // index 3 started 0.25 s ago: item 0 rising, item 2 leaving
  EXPECT_EQ(lamp->index, 3);
  EXPECT_LT(Y(0), 0);
  EXPECT_GT(Y(0), -60);
  EXPECT_GT(Y(2), 0);
  EXPECT_LT(Y(2), 60);
  EXPECT_FLOAT_EQ(Y(1), -60);
}

TEST_F(UIHorseRaceLampTest, DisablingStopsTheTickerAndEnablingGoesOn) {
  Build(3);
  world.Advance(1.2f);
  EXPECT_EQ(lamp->index, 1);
  lamp->gameObject()->SetActive(false);
  world.Advance(3);
  EXPECT_EQ(lamp->index, 1);
  lamp->gameObject()->SetActive(true);  // slides item 1 in again at once
  world.Advance(1.2f);
  EXPECT_EQ(lamp->index, 2);
}

TEST_F(UIHorseRaceLampTest, WithoutItemsItOnlyCounts) {
  Build(0);
  world.Advance(3.5f);
  EXPECT_EQ(lamp->index, 3);
}

}  // namespace
