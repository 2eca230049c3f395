/*
 * Checks that the pools and effect templates built in code offer what their users look for. The
 * first three tests build the whole pool manager and take objects out through GetTarget, so they
 * examine pooled copies, where a reference still pointing into the template would show. The last
 * test builds no pool manager: it registers the effect templates and lets EffectManager create an
 * effect and take it back. World and tweens are shared by the whole process, so the fixture clears
 * both after each test.
 */
#include "game/scenes/pool_templates.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_loop.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/armature.h"
#include "engine/sprite_renderer.h"
#include "engine/testing.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/farm/msg_tip.h"
#include "game/farm/ui_coin_tip.h"
#include "game/services/bhv_particle_ctrl.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"
#include "game/services/effect_manager.h"
#include "game/ui/bhv_atlas_frame.h"

using engine::GameObject;

namespace {

class PoolTemplatesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::GameLoop::ResetWorld();
    engine::Tweens::KillAll();
  }
  engine::TestWorld world;
};

// Equal sizes together with a successful lookup of each key mean that there is no pool beyond the
// listed keys.
TEST_F(PoolTemplatesTest, OnePoolPerKeyNamedByItsValueWithFreeCopies) {
  EasyPoolMgr* mgr = PoolTemplates::BuildEasyPoolMgr(nullptr);
  EXPECT_EQ(EasyPoolMgr::I.get(), mgr);
  ASSERT_EQ(mgr->ht.size(), E_EasyPollType::All.size());
  for (const char* key : E_EasyPollType::All) {
    BhvEasyPool* pool = mgr->FindPool(key);
    ASSERT_NE(pool, nullptr) << key;
    EXPECT_EQ(pool->gameObject()->name(), key);
    ASSERT_NE(pool->cloneObject, nullptr) << key;
    EXPECT_EQ(pool->cloneObject->name(), key);  // handed back under its own name
    // Counted before GetTarget, which takes one copy out of the free ones.
    EXPECT_EQ(pool->freeCount(), PoolTemplates::InitCacheSize(key)) << key;
    GameObject* obj = mgr->GetTarget(key);
    ASSERT_NE(obj, nullptr) << key;
    // This needs the pool and its parents to be active too, not just the copy itself.
    EXPECT_TRUE(obj->activeInHierarchy()) << key;
  }
}

// The tufts are the children of a clump. Their number and the positions of the first and last
// child are checked, which pins both ends of the arrangement and its order.
TEST_F(PoolTemplatesTest, RiceClumpsHaveTheirTuftsAtTheirBases) {
  EasyPoolMgr* mgr = PoolTemplates::BuildEasyPoolMgr(nullptr);
  // The first tuft's y is 0.36 in all cases and so has no field. RiceRoot_0, for example, has five
  // tufts, from (-0.84, 0.36) to (0.42, -0.26).
  struct Case {
    const char* key;
    int tufts;
    float firstX, lastX, lastY;
  };
  for (Case c : {Case{E_EasyPollType::RiceRoot_0, 5, -0.84f, 0.42f, -0.26f},
                 Case{E_EasyPollType::RiceRoot_1, 6, -0.90f, 0.60f, -0.26f},
                 Case{E_EasyPollType::RiceRoot_2, 7, -0.90f, 0.60f, -0.26f}}) {
    GameObject* clump = mgr->GetTarget(c.key);
    ASSERT_EQ(clump->transform()->childCount(), c.tufts) << c.key;
    engine::Transform* first = clump->transform()->GetChild(0);
    engine::Transform* last = clump->transform()->GetChild(c.tufts - 1);
    EXPECT_NEAR(first->localPosition().x, c.firstX, 1e-5f) << c.key;
    EXPECT_NEAR(first->localPosition().y, 0.36f, 1e-5f) << c.key;
    EXPECT_NEAR(last->localPosition().x, c.lastX, 1e-5f) << c.key;
    EXPECT_NEAR(last->localPosition().y, c.lastY, 1e-5f) << c.key;
    auto* frame = first->gameObject()->GetComponent<BhvAtlasFrame>();
    ASSERT_NE(frame, nullptr);
    // The index takes the place of the star: "rice_3_*" with index 2 must show the sprite
    // "rice_3_2".
    frame->atlasNameTemplate = "rice_3_*";
    frame->SetIndex(2);
    auto* sr = first->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr->sprite, nullptr);
    EXPECT_EQ(sr->sprite->name(), "rice_3_2");
  }
}

TEST_F(PoolTemplatesTest, EffectsCreaturesAndTipsHaveWhatTheirUsersReach) {
  EasyPoolMgr* mgr = PoolTemplates::BuildEasyPoolMgr(nullptr);
  for (const char* key : {E_EasyPollType::Seed, E_EasyPollType::LandItemSpeedUpEffect, E_EasyPollType::UnlockLand,
                          E_EasyPollType::SeedGrowthUp, E_EasyPollType::SeedGrowth}) {
    GameObject* fx = mgr->GetTarget(key);
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr) << key;
    EXPECT_NE(ps->sprite, nullptr) << key;
    // No frame has run since the copy was taken, so it must already be emitting when it is handed
    // out.
    EXPECT_TRUE(ps->isEmitting()) << key;
    EXPECT_NE(fx->GetComponent<BhvParticleCtrl>(), nullptr) << key;
  }
  EXPECT_TRUE(mgr->GetTarget(E_EasyPollType::SeedGrowth)->GetComponent<engine::ParticleSystem>()->loop);
  for (const char* key : {E_EasyPollType::Bird, E_EasyPollType::Pest}) {
    GameObject* c = mgr->GetTarget(key);
    // Stops the test here if there is no child, since the next line reads child 0.
    ASSERT_GT(c->transform()->childCount(), 0);
    GameObject* body = c->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(body->name(), "Armature");
    // The pooled copy has its own armature, with the template's drawing order and both motions.
    auto* arm = body->GetComponent<engine::Armature>();
    ASSERT_NE(arm, nullptr) << key;
    // The armature does the drawing; a sprite renderer on the same object would add a second
    // picture.
    EXPECT_EQ(body->GetComponent<engine::SpriteRenderer>(), nullptr) << key;
    EXPECT_EQ(arm->sortingOrder, PoolTemplates::kCreatureOrder) << key;
    ASSERT_NE(arm->armatureData(), nullptr) << key;
    arm->animation().Play("idle");
    EXPECT_EQ(arm->animation().lastAnimationName(), "idle") << key;
    arm->animation().Play("fly");
    world.Frame();
    EXPECT_EQ(arm->animation().lastAnimationName(), "fly") << key;
    // Its pictures are found, and the figure is about as large as the whole picture of the creature.
    const engine::Rect bounds = arm->WorldBounds();
    // Wrapping the key in a std::string compares the text; two plain char pointers would compare
    // addresses.
    const engine::Sprite* whole = engine::SpriteAtlases::FindSprite(std::string(key) == E_EasyPollType::Bird ? "bird" : "pest");
    ASSERT_NE(whole, nullptr);
    // Sprites are measured at 100 pixels per unit, with 30 percent allowed for the pose. A picture
    // 200 pixels wide must give a figure of 2 units, give or take 0.6.
    EXPECT_NEAR(bounds.width, whole->width / 100, whole->width / 100 * 0.3f) << key;
    EXPECT_NEAR(bounds.height, whole->height / 100, whole->height / 100 * 0.3f) << key;
  }
  EXPECT_NE(mgr->GetTarget(E_EasyPollType::UICoinTag)->GetComponent<engine::Image>()->sprite, nullptr);
  // A copy's text is its own, not the template's.
  GameObject* msg = mgr->GetTarget(E_EasyPollType::UIMsgTip);
  auto* tip = msg->GetComponent<MsgTip>();
  ASSERT_NE(tip->txtInfo, nullptr);
  EXPECT_EQ(tip->txtInfo->gameObject()->transform()->parent(), msg->transform());
  EXPECT_TRUE(tip->recycleToPool);
  GameObject* coin = mgr->GetTarget(E_EasyPollType::UICoinTip);
  auto* coinTip = coin->GetComponent<UICoinTip>();
  ASSERT_NE(coinTip->txtInfo, nullptr);
  EXPECT_EQ(coinTip->txtInfo->gameObject()->transform()->parent(), coin->transform());
}

TEST_F(PoolTemplatesTest, TheEffectManagerMakesTheEffectsFromSfx) {
  // With no pool manager in this test, the effect has to come from the templates registered here,
  // so this runs before an effect is asked for.
  PoolTemplates::RegisterEffectTemplates();
  auto* fx = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
  GameObject* plot = GameObject::Create("plot");
  BhvParticleCtrl* ctrl = fx->AddParticlesAt(plot->transform(), E_EasyPollType::UnlockLand, engine::Vector3::zero());
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(ctrl->gameObject()->name(), E_EasyPollType::UnlockLand);
  world.Advance(1.5f);  // the burst has died: back to its pool
  // Reading through ctrl depends on the effect being switched off and kept, not destroyed.
  EXPECT_FALSE(ctrl->gameObject()->activeSelf());
}

}  // namespace
