#pragma once
// The whole farm scene on a fresh game state: in-memory store, virtual clock, App::Init on the
// shipped tables, then the scene "Game" built by code and its first frame run (every Start done).
// Tests reach the plots, the controller and the HUD by name.
#include <gtest/gtest.h>

#include <functional>

#include "engine/object.h"
#include "game/core/game_state_fixture.h"
#include "game/farm/farm_kit.h"
#include "game/farm/game.h"
#include "game/farm/land_item.h"
#include "game/farm/tip_manager.h"
#include "game/farm/ui_game.h"
#include "game/scenes/game_scene.h"
#include "game/ui/amn_common.h"

class FarmSceneTest : public GameStateTest {
 protected:
  FarmSceneTest() { Forget(); }
  ~FarmSceneTest() override { Forget(); }
  static void Forget() {
    TipManager::Destroy();
    AmnCommon::Destroy();
    FarmKit::ResetCounters();
  }

  // `prepare` edits the record after App::Init and before the scene is built.
  void Boot(const std::function<void(DataSave&)>& prepare = nullptr) {
    App::Init();
    if (prepare) {
      prepare(Data());
      App::DataManager().Save();
    }
    GameScene::Build();
    world.Frame();
  }

  static Game* game() { return engine::GameObject::Find("Farm")->GetComponent<Game>(); }
  static UILandItem* land(int i) { return game()->Land(i); }
  static UIGame* hud() { return engine::GameObject::Find("HUD")->GetComponent<UIGame>(); }
  // Keeps the random events away (tests of other things must not meet a bird dialog).
  static void HoldEvents() { Ctrl().timeRandomEventCur = 1e9f; }
};
