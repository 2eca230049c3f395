/*
 * Ties the scene's GameManager to the game-complete event while it is enabled, and wraps scene
 * loading and the touch lock.
 */
#include "game/core/game_manager.h"

#include "engine/scene.h"
#include "engine/tween.h"
#include "game/core/app.h"
#include "game/events/global_event.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"

void GameManager::Awake() {
  Instance = this;
  hasInited = true;
}

void GameManager::OnEnable() {
  KivEvents::GlobalEvent::Addlistener(KivEvents::GlobalEvents::OnGameComplete, this, &GameManager::OnCompleteGame);
}

// Must name the same event, object and method as OnEnable, or the registration would outlive the
// enabled state.
void GameManager::OnDisable() {
  KivEvents::GlobalEvent::Removelistener(KivEvents::GlobalEvents::OnGameComplete, this, &GameManager::OnCompleteGame);
}

void GameManager::StartGame() {
  if (::UIManager* windows = App::UIManager()) windows->LockUserTouch(false);
}

void GameManager::GoToCollectScene() { engine::SceneManager::LoadScene("GameCollect"); }

engine::Routine GameManager::ResetGameLater() {
  co_await engine::WaitForSeconds(0.5f);
  App::AudioManager().StopSE();
  engine::Tweens::KillAll();
  // Read after the wait, so the scene active by then is the one reloaded.
  const int buildIndex = engine::SceneManager::GetActiveScene().buildIndex;
  engine::SceneManager::LoadScene(buildIndex);
}
