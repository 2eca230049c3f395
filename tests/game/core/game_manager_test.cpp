/*
 * Runs GameManager inside a registered scene and checks its instance pointer, event subscription,
 * touch release and delayed reset. The scene builder counts its runs, so a test can tell a reload
 * from a call that did nothing. Time moves only through the test world, which lets the half-second
 * delay be checked from both sides.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/testing.h"
#include "engine/tween.h"
#include "game/events/global_event.h"
#include "game/ui/ui_manager.h"

namespace {

using KivEvents::GlobalEvent;
using KivEvents::GlobalEvents;

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalEvent::RemoveAll();
    engine::SceneManager::ClearRegistrations();
    engine::SceneManager::RegisterScene("Game", [this] {
      ++builds;
      // Created inactive so that the component is in place before activation starts its life
      // cycle, the way a scene builder sets objects up.
      auto* go = engine::GameObject::Create("GameManager", nullptr, false);
      manager = go->AddComponent<GameManager>();
      go->SetActive(true);
    });
    engine::SceneManager::LoadScene("Game");
  }
  void TearDown() override {
    // The registered builder captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    engine::SceneManager::ClearRegistrations();
    GlobalEvent::RemoveAll();
  }

  engine::TestWorld world;
  int builds = 0;
  GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, InstanceIsTheLatestAndListensWhileEnabled) {
  ASSERT_EQ(builds, 1);
  EXPECT_EQ(GameManager::Instance.get(), manager);
  EXPECT_EQ(GlobalEvent::Target().ListenerCount(GlobalEvents::OnGameComplete), 1u);
  GlobalEvent::Dispatcher(GlobalEvents::OnGameComplete, 2);  // the handler does nothing

  auto* second = engine::GameObject::Create("GameManager2")->AddComponent<GameManager>();
  // A later manager takes over the pointer without removing the earlier one. Both keep listening,
  // which is why each is disabled before the count is expected to be 0.
  EXPECT_EQ(GameManager::Instance.get(), second);
  manager->SetEnabled(false);
  second->SetEnabled(false);
  EXPECT_EQ(GlobalEvent::Target().ListenerCount(GlobalEvents::OnGameComplete), 0u);
}

TEST_F(GameManagerTest, StartGameReleasesTheWindowManagersTouchLock) {
  manager->StartGame();  // no window manager yet: nothing to release
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* windows = engine::GameObject::Create("UIManager", canvas->transform())->AddComponent<UIManager>();
  windows->LockUserTouch(true);
  ASSERT_TRUE(windows->mBlocker->activeSelf());
  manager->StartGame();
  EXPECT_FALSE(windows->mBlocker->activeSelf());
}

TEST_F(GameManagerTest, ResetGameAndTheAdvertHooksDoNothing) {
  bool called = false;
  auto* moved = engine::GameObject::Create("Probe");
  engine::Tweens::Move(moved->transform(), engine::Vector3(100, 0, 0), 5.0f);
  manager->ResetGame();
  manager->ShowFullscreenAd([&called] { called = true; });
  manager->PauseGame();
  manager->ForceGameOver();
  // One second is longer than the reset delay of half a second, so a reset scheduled by one of
  // these calls would have run by now. The five-second tween is still under way and would be
  // missing after a reset.
  world.Advance(1.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(builds, 1) << "the scene was not reloaded";
  EXPECT_EQ(engine::Tweens::ActiveCount(), 1);
}

TEST_F(GameManagerTest, TheDelayedResetStopsTweensAndReloadsTheSceneAfterHalfASecond) {
  // A tween on no scene object: only KillAll ends it, not the scene change.
  float value = 0;
  engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 5.0f);
  // The routine belongs to the manager of the first scene. The checks at 0.4 s and 0.6 s in total
  // lie on either side of the delay.
  manager->StartRoutine(manager->ResetGameLater());
  world.Advance(0.4f);
  EXPECT_EQ(builds, 1);
  world.Advance(0.2f);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
