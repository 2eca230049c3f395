// A long session of tips and coin flights: the scene must not grow and no tween may outlive the
// object it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/text.h"
#include "game/core/app.h"
#include "game/farm/coin.h"
#include "game/farm/tip_test_fixture.h"
#include "game/ui/amn_common.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class TipSoakTest : public TipFixture {};

TEST_F(TipSoakTest, TenThousandTipsAndFlightsLeaveTheSceneBounded) {
  engine::Random::InitState(3);
  GameObject* anchor = GameObject::Create("coinTip", canvas->transform());
  GameCtrl::Instance().trsCoinTipRoot = anchor->transform();
  GameObject* counter = GameObject::Create("txtCoin", canvas->transform(), false);
  counter->AddComponent<engine::RectTransform>();
  counter->AddComponent<engine::Text>();
  counter->AddComponent<Coin>();
  counter->SetActive(true);
  GameObject* hud = GameObject::Create("hud", canvas->transform());
  engine::Component* actor = hud->transform();

  world.Frame();
  const int atStart = LiveObjects();
  int peakObjects = 0, peakTweens = 0;
  engine::LogCapture quiet;  // the coin-flight sound and the saves say nothing worth keeping
  constexpr int kRounds = 10000;
  for (int i = 0; i < kRounds; ++i) {
    TipManager& tips = App::TipManager();
    tips.CoinTip(i % 7 - 3, tips.trsRoot.get(), Vector3(200, 300, 0), 1.2f, i % 3 == 0 ? 0.f : 0.01f);
    tips.ShowMsg("金钱不足!，赶紧赚钱吧！");
    App::AmnCommon().FlyTag(1 + i % 6, Vector3(100, 100, 0), Vector3(600, 1200, 0), tips.trsRoot.get(),
                            Vector3(300, 300, 0), actor);
    if (i % 10 == 0) App::DataManager().CoinDirty(5);  // the record's own tip and the rolling counter
    world.Advance(0.1f, 30);
    peakObjects = std::max(peakObjects, LiveObjects());
    peakTweens = std::max(peakTweens, engine::Tweens::ActiveCount());
  }
  world.Advance(3, 30);  // everything in flight lands
  std::printf("scene objects: %d at start, peak %d over %d rounds; peak live tweens %d\n", atStart, peakObjects,
              kRounds, peakTweens);
  // About two seconds of tips and flights are in the air at once: a few hundred objects at most.
  EXPECT_LT(peakObjects, atStart + 400);
  EXPECT_LT(peakTweens, 600);
  const int settled = LiveObjects();
  world.Advance(5, 30);
  EXPECT_EQ(LiveObjects(), settled);  // nothing grows once the air is clear
  EXPECT_EQ(tips->transform()->childCount(), 0);  // every tip and coin went back

  // Only the counter's kept sequence and its last roll are left; they go with their object.
  EXPECT_LE(engine::Tweens::ActiveCount(), 2);
  GameObject::Destroy(canvas);
  GameObject::Destroy(pools->gameObject());
  world.Frame();
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
