#pragma once
// Scene-flow entry points for scene wiring: start, go to the collection scene, reload, and the
// advert, rating and game-over hooks (most of which do nothing). Nothing in the game calls them.
#include <functional>

#include "engine/object.h"

class GameManager : public engine::ComponentOf<GameManager> {
 public:
  // The most recently created GameManager.
  static inline engine::Ref<GameManager> Instance;
  static inline bool SkipHomeMenuFlag = false;  // nothing reads it
  static inline bool WEED_OUT_MODE = false;     // nothing reads it

  engine::Ref<engine::GameObject> DebugLevelCanvas;  // nothing reads it
  bool useGameSave = true;                           // nothing reads it

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(DebugLevelCanvas); }

  void StartGame();
  void GoToCollectScene();
  // Does nothing: the delayed reload (ResetGameLater) is not started from here.
  void ResetGame() {}
  void PauseGame() {}
  void OnFailedGame(int killByTeamId) {}
  void OnCompleteGame(int winnerTeamId) {}
  void ShowBannerAd() {}
  void HideBanner() {}
  void OnCheckAppRate() {}
  void ForceGameOver() {}
  // There are no adverts: the callback is never called.
  void ShowFullscreenAd(std::function<void()> callback) {}

  // Waits 0.5 s, stops the sound effects and every tween, then reloads the active scene.
  engine::Routine ResetGameLater();

 private:
  static inline bool hasInited = false;
};
