#pragma once
// A fresh game state for each test: in-memory preference store, a test world on the virtual clock,
// the bus and the plain services forgotten before and after. Tables load from the shipped assets.
#include <gtest/gtest.h>

#include "engine/pref_store.h"
#include "engine/testing.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/core/red_dot_ctrl.h"
#include "game/events/global_event.h"
#include "support/time_zone.h"

class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() { ForgetServices(); }
  ~GameStateTest() override { ForgetServices(); }

  static void ForgetServices() {
    KivEvents::GlobalEvent::RemoveAll();
    DataManager::Destroy();
    ConfigManager::Destroy();
    GameCtrl::Destroy();
    RedDotCtrl::Destroy();
    App::isInit = false;
    App::adType = E_ADType::None;
  }

  static DataSave& Data() { return App::DataManager().Data(); }
  static ::ConfigManager& Config() { return App::ConfigManager(); }
  static ::GameCtrl& Ctrl() { return App::GameCtrl(); }
  static void LoadTables() { App::ConfigManager().Init(); }

  ScopedTimeZone zone;  // sign-in days turn over at local midnight
  engine::ScopedMemoryPrefs prefs;
  engine::TestWorld world;
};
