/*
 * Checks the wave functions and the components that swing a position, angle, scale or colour on
 * them, plus a group that staggers its children. The component tests set up an inactive object and
 * activate it, which fixes the base value to swing about. Where setPase is used, it jumps to a
 * fraction of the cycle, 0.25 being the crest of the sine and 0.75 the trough, and the result can
 * be read at once from the transform or image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object.h"
#include "engine/testing.h"
#include "engine/ui/image.h"
#include "game/ui/bhv_sine.h"
#include "game/ui/bhv_sine_group.h"
#include "game/ui/bhv_sine_rotate.h"
#include "game/ui/sine_color.h"

using engine::GameObject;
using engine::Vector3;
using Wave = SineBase::Wave;

TEST(SineBase, WaveValuesAtTheirPhases) {
  constexpr float pi = 3.14159265f;
  struct Case {
    Wave wave;
    float x, y;
  };
  // Phases are in radians, one cycle being 2 pi. The sawtooth climbs from -1 through 0 at pi, so 3
  // pi / 2 gives 0.5. The square is already high at pi itself, while 3 is still on the low side.
  const Case cases[] = {
      {Wave::sine, 0, 0},               {Wave::sine, pi / 2, 1},          {Wave::sine, 3 * pi / 2, -1},
      {Wave::sawtooth, 0, -1},          {Wave::sawtooth, pi, 0},          {Wave::sawtooth, 3 * pi / 2, 0.5f},
      {Wave::reverseSawtooth, 0, 1},    {Wave::reverseSawtooth, pi, 0},   {Wave::square, 0, -1},
      {Wave::square, pi, 1},            {Wave::square, 3, -1},            {Wave::triangle, 0, 0},
      {Wave::triangle, pi / 2, 1},      {Wave::triangle, pi, 0},          {Wave::triangle, 3 * pi / 2, -1},
      {Wave::triangle, 2 * pi - 0.001f, 0},  // wraps to the start
      {Wave::sine, 2 * pi + pi / 2, 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SineBase::WaveFunc(c.wave, c.x), c.y, 1e-3) << static_cast<int>(c.wave) << " at " << c.x;
}

TEST(BhvSine, SetPaseAndFollowingAMovedObject) {
  engine::TestWorld world;
  GameObject* go = GameObject::Create("bob", nullptr, false);
  go->transform()->SetLocalPosition({0, 5, 0});
  auto* sine = go->AddComponent<BhvSine>();
  sine->movement = BhvSine::Movement::vertical;
  sine->SetMagnitude(2);
  go->SetActive(true);
  // At a quarter of the cycle the sine is 1, so the offset is the magnitude 2 and y is 5 + 2.
  sine->setPase(0.25f);
  EXPECT_NEAR(sine->GetValue(), 2, 1e-5);
  EXPECT_NEAR(go->transform()->localPosition().y, 7, 1e-5);
  // Someone moves it up by 2: the swing goes on about 7 instead of 5.
  go->transform()->SetLocalPosition({0, 9, 0});
  // y stood at 7 before the move, so 9 is 2 more than expected; the base goes from 5 to 7 and the
  // trough lands at 7 - 2 = 5.
  sine->setPase(0.75f);
  EXPECT_NEAR(go->transform()->localPosition().y, 5, 1e-4);
  EXPECT_NEAR(sine->initialValue, 7, 1e-4);
  sine->period = 0;  // the phase held at 0
  world.Frames(3);
  EXPECT_EQ(sine->i, 0);
  EXPECT_NEAR(go->transform()->localPosition().y, 7, 1e-4);
}

TEST(BhvSine, EulerXStaysWithinAQuarterTurnAndScalesFollowTheirAxis) {
  engine::TestWorld world;
  GameObject* go = GameObject::Create("tilt", nullptr, false);
  // Starting at 80, a swing of 20 passes the limit of 90: 100 less a half turn of 180 is -80.
  go->transform()->SetLocalEulerAngles({80, 0, 0});
  auto* sine = go->AddComponent<BhvSine>();
  sine->movement = BhvSine::Movement::eulerX;
  sine->SetMagnitude(20);
  go->SetActive(true);
  sine->setPase(0.25f);
  EXPECT_NEAR(go->transform()->localEulerAngles().x, -80, 1e-3);  // 100 wrapped into -90..90
  // Changing the movement takes a fresh base from the new axis: the y scale is 1, so the crest is
  // 1 + 20 = 21.
  sine->SetMovement(BhvSine::Movement::scaleY);
  sine->setPase(0.25f);
  EXPECT_NEAR(go->transform()->localScale().y, 21, 1e-4);
  EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-6);
  sine->SetMovement(BhvSine::Movement::scale);
  sine->setPase(0.75f);
  // The base is the x scale (1): every axis reads 1 - 20.
  EXPECT_NEAR(go->transform()->localScale().z, -19, 1e-4);
  // y still held 21 from the step before, so -19 shows that it does not swing about its own value.
  EXPECT_NEAR(go->transform()->localScale().y, -19, 1e-4);
}

TEST(BhvSineGroup, StaggersTheChildrensPhases) {
  engine::TestWorld world;
  GameObject* group = GameObject::Create("row", nullptr, false);
  for (int k = 0; k < 5; ++k) GameObject::Create("c" + std::to_string(k), group->transform());
  auto* g = group->AddComponent<BhvSineGroup>();
  g->intervalTime = 0.2f;
  g->period = 4;
  // The children were created without a BhvSine; they have one, phase included, once the group is
  // active. Child 4 is offset by 0.8 s, a fifth of the 4 s period.
  group->SetActive(true);
  for (int k = 0; k < 5; ++k) {
    auto* sine = group->transform()->GetChild(k)->GetComponent<BhvSine>();
    ASSERT_NE(sine, nullptr) << k;
    EXPECT_NEAR(sine->periodOffset, 0.2f * static_cast<float>(k), 1e-6) << k;
    EXPECT_NEAR(sine->i, SineBase::_2pi * 0.2f * static_cast<float>(k) / 4, 1e-5) << k;
    EXPECT_EQ(sine->movement, BhvSine::Movement::vertical);
  }
}

TEST(Oscillators, RotateOnTopOfTheStartRotationAndBlendColours) {
  engine::TestWorld world;
  GameObject* go = GameObject::Create("spin", nullptr, false);
  go->transform()->SetLocalEulerAngles({0, 0, 30});
  auto* rot = go->AddComponent<BhvSineRotate>();
  rot->SetMagnitude(15);
  go->SetActive(true);
  // z swings about its starting 30 degrees: 30 + 15 here and 30 - 15 at the trough.
  rot->setPase(0.25f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 45, 1e-3);
  rot->setPase(0.75f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 15, 1e-3);

  GameObject* ui = GameObject::Create("blink", nullptr, false);
  auto* image = ui->AddComponent<engine::Image>();
  auto* color = ui->AddComponent<UISineColor>();
  ui->SetActive(true);
  EXPECT_EQ(color->i, 0);
  EXPECT_FLOAT_EQ(color->periodOffset, -2);
  color->setPase(0.25f);
  EXPECT_EQ(image->color, engine::Color::red());
  color->setPase(0.75f);
  EXPECT_EQ(image->color, engine::Color::white());
  // At phase 0 the blend is halfway between white, with green 1, and red, with green 0.
  color->setPase(0);
  EXPECT_NEAR(image->color.g, 0.5f, 1e-5);
}
