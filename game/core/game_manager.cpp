#include "game/core/game_manager.h"

#include "engine/scene.h"
#include "engine/tween.h"
#include "game/events/global_event.h"

void GameManager::Awake() {
  Instance = this;
  hasInited = true;
}

void GameManager::OnEnable() {
  KivEvents::GlobalEvent::Addlistener(KivEvents::GlobalEvents::OnGameComplete, this, &GameManager::OnCompleteGame);
}

void GameManager::OnDisable() {
  KivEvents::GlobalEvent::Removelistener(KivEvents::GlobalEvents::OnGameComplete, this, &GameManager::OnCompleteGame);
}

void GameManager::StartGame() {
  // The window manager's touch lock is released here (UIManager::LockUserTouch(false)) once the
  // window manager exists.
}

void GameManager::GoToCollectScene() { engine::SceneManager::LoadScene("GameCollect"); }

engine::Routine GameManager::ResetGameLater() {
  co_await engine::WaitForSeconds(0.5f);
  // The sound effects stop here (AudioManager::StopSE) once the audio manager exists.
  engine::Tweens::KillAll();
  const int buildIndex = engine::SceneManager::GetActiveScene().buildIndex;
  engine::SceneManager::LoadScene(buildIndex);
}
