/*
 * Exercises pooled effects from the bottom up: a factory turns registered templates into named
 * pools, a limit decides when a new copy is refused, and the effect manager puts a pooled particle
 * object under a transform and gets it back once its particles have died. A template is found
 * under the factory's folder plus the requested name, so "plain" with folder "fx" resolves to
 * "fx/plain". The fixture therefore registers its templates before a test builds a factory or a
 * manager.
 */
#include "game/services/effect_manager.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/testing.h"
#include "game/services/bhv_easy_pool.h"
#include "game/services/bhv_particle_ctrl.h"
#include "game/services/pool_factory.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Emission lasts 0.1 s and a particle lives 0.3 s, so the effect has died by about 0.4 s. The
// recycling test advances 0.5 s and depends on these numbers staying below that.
GameObject* Spark() {
  GameObject* go = GameObject::Create("spark", nullptr, false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->burstCount = 4;
  ps->startLifetime = 0.3f;
  ps->duration = 0.1f;
  return go;
}

class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PoolFactory::RegisterTemplate("sfx/spark", Spark);
    PoolFactory::RegisterTemplate("fx/plain", [] { return GameObject::Create("plain", nullptr, false); });
  }
  engine::TestWorld world;
};

TEST_F(EffectManagerTest, FactoryMakesPoolsOnceAndWarnsAboutMissingTemplates) {
  GameObject* root = GameObject::Create("root");
  PoolFactory factory(root->transform(), "fx");
  engine::LogCapture log;
  BhvEasyPool* pool = factory.CreatePool("plain", 2);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject()->name(), "plain");
  EXPECT_EQ(pool->transform()->parent(), root->transform());
  EXPECT_EQ(pool->freeCount(), 2);
  EXPECT_EQ(factory.CreatePool("plain", 2), pool);
  EXPECT_TRUE(log.Contains("plain 对象池已生成，请勿重复创建"));
  EXPECT_EQ(factory.CreatePool("none", 2), nullptr);
  EXPECT_TRUE(log.Contains("none 对象池创建失败，不存在路径:fx/none"));
}

TEST_F(EffectManagerTest, GetObjectFromPoolRefusesOnlyPastTheCacheLimit) {
  GameObject* root = GameObject::Create("root");
  PoolFactory factory(root->transform(), "fx");
  for (int i = 0; i < 5; ++i) EXPECT_NE(factory.GetObjectFromPool("plain", 0), nullptr) << i;  // 3 made, then new
  BhvEasyPool* pool = factory.GetPool("plain");
  EXPECT_EQ(pool->cacheCount, 3);  // counted at the last put, when the copies were made
  // The limit is compared with cacheCount, which is 3 here: 2 is already exceeded and gives null,
  // while 3 is not and yields a new object.
  EXPECT_EQ(factory.GetObjectFromPool("plain", 2), nullptr);
  EXPECT_NE(factory.GetObjectFromPool("plain", 3), nullptr);
  GameObject* back = factory.GetObjectFromPool("plain", 0);
  factory.PutSceneObject(back, "plain");
  EXPECT_EQ(factory.GetObjectFromPool("plain", 2), back);  // a free object is always handed out
}

TEST_F(EffectManagerTest, ParticlesArePlacedAtTheRootAndGoBackWhenTheyHaveDied) {
  GameObject* fxRoot = GameObject::Create("EffectManager");
  auto* fx = fxRoot->AddComponent<EffectManager>();
  EXPECT_EQ(EffectManager::Instace.get(), fx);
  GameObject* plot = GameObject::Create("plot");
  plot->transform()->SetPosition(Vector3(3, 4, 0));

  // A zero vector as the scale argument leaves the object at scale 1 instead of shrinking it to
  // nothing. A non-zero one is applied as given, as the (2, 2, 2) call further down shows.
  BhvParticleCtrl* ctrl = fx->AddParticlesAt(plot->transform(), "spark", Vector3::zero());
  ASSERT_NE(ctrl, nullptr);
  EXPECT_TRUE(ctrl->isFromEffectManager);
  EXPECT_TRUE(ctrl->recycleOnStop);
  EXPECT_EQ(ctrl->transform()->parent(), plot->transform());
  EXPECT_EQ(ctrl->transform()->localScale().x, 1);
  EXPECT_EQ(ctrl->gameObject()->name(), "spark");
  EXPECT_EQ(fx->GetParticlesAt(plot->transform(), "spark"), ctrl);  // found, not a second one

  world.Frame();
  EXPECT_TRUE(ctrl->IsAlive());
  world.Advance(0.5f);
  EXPECT_FALSE(ctrl->gameObject()->activeSelf());
  EXPECT_EQ(ctrl->transform()->parent()->name(), "spark");  // back in its pool
  BhvParticleCtrl* again = fx->AddParticlesAt(plot->transform(), "spark", Vector3(2, 2, 2));
  EXPECT_EQ(again, ctrl);
  EXPECT_EQ(again->transform()->localScale().x, 2);
  fx->RemoveParticlesAt(plot->transform(), "spark");
  EXPECT_EQ(plot->transform()->childCount(), 0);
  fx->AddParticlesAt(plot->transform(), "spark", Vector3::zero());
  fx->RemoveAllParticlesAt(plot->transform());
  EXPECT_EQ(plot->transform()->childCount(), 0);
}

}  // namespace
