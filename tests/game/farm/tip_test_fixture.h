/*
 * Sets up and clears away the small world the tip tests run in. Set-up drops four singleton
 * services, builds a canvas with a stretched root for the tips, hands that root to the tip manager
 * and builds the pools. Tear-down empties the world, kills the tweens and removes the event
 * listeners, so that no state passes from one test to the next. Tests spawn tips under the root,
 * move time through the world and count the scene's objects to see whether anything is left
 * behind.
 */
#pragma once
// A small farm-like scene for the tip tests: a screen canvas with the tip root, the scene's pools,
// an empty player record in memory and silent sound.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/game_loop.h"
#include "engine/object.h"
#include "engine/pref_store.h"
#include "engine/testing.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/tip_manager.h"
#include "game/scenes/pool_templates.h"
#include "game/services/easy_pool_mgr.h"
#include "game/ui/amn_common.h"

class TipFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Audio::UseSilent();
    DataManager::Destroy();
    GameCtrl::Destroy();
    TipManager::Destroy();
    AmnCommon::Destroy();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    tips = engine::GameObject::Create("msgRoot", canvas->transform());
    tips->AddComponent<engine::RectTransform>()->Stretch();
    // Instance() comes after Destroy() above, so the root is set on the manager the test will use.
    TipManager::Instance().trsRoot = tips->transform();
    pools = PoolTemplates::BuildEasyPoolMgr(nullptr);
  }
  void TearDown() override {
    engine::GameLoop::ResetWorld();
    engine::Tweens::KillAll();
    KivEvents::GlobalEvent::RemoveAll();
    engine::Audio::Shutdown();
  }
  BhvEasyPool* Pool(const char* key) const { return pools->FindPool(key); }
  // Every object of the scene, active or not.
  static int LiveObjects() {
    int n = 0;
    for (engine::GameObject* root : engine::GameObject::RootObjects()) n += Count(root->transform());
    return n;
  }

  engine::TestWorld world;
  engine::ScopedMemoryPrefs prefs;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* tips = nullptr;
  EasyPoolMgr* pools = nullptr;

 private:
  // Counts the transform itself plus its whole subtree, so a root with two childless children
  // gives 3.
  static int Count(engine::Transform* t) {
    int n = 1;
    for (engine::Transform* c : t->children()) n += Count(c);
    return n;
  }
};
