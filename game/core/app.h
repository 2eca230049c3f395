#pragma once
// The game's static entry point: one way to reach every process-wide service, the start-up
// sequence run once by the loading screen (Init), and the draw of the current harvest task.
// Services are only declared here, so including this header pulls in none of them: include the
// service's own header where its members are used.
#include <cstdint>

#include "game/core/app_constants.h"

class DataManager;
class ConfigManager;
class GameCtrl;
class RedDotCtrl;
class AmnCommon;
class AudioManager;
class EasyPoolMgr;
class TipManager;
class UIManager;

// Which reward the next advert-completion broadcast (GlobalEvents::ADShow) grants.
enum class E_ADType : int32_t { None = 0, RiceTimeReduce = 1 };

class App {
 public:
  App() = delete;

  // Set by the speed-up dialog just before it broadcasts ADShow; nothing sets it back.
  static inline E_ADType adType = E_ADType::None;
  static constexpr int32_t TIMERECORD_UNIT = AppConstants::TIMERECORD_UNIT;
  // Seconds added to the random-event countdown after each event and after a roll that starts none.
  static constexpr int32_t RANDOM_EVENT_INTERVAL = 15;
  // True from the first step of Init on.
  static inline bool isInit = false;

  static ::DataManager& DataManager();
  static ::ConfigManager& ConfigManager();
  static ::GameCtrl& GameCtrl();
  static ::RedDotCtrl& RedDotCtrl();
  static ::TipManager& TipManager();
  static ::AmnCommon& AmnCommon();
  // Made on the first read, on a scene object that survives scene loads.
  static ::AudioManager& AudioManager();
  // The pool manager of the scene (EasyPoolMgr::I); nullptr until its component comes up.
  static ::EasyPoolMgr* EasyPoolMgr();
  // The window manager of the scene (UIManager::Instance); nullptr until it comes up.
  static ::UIManager* UIManager();

  // Loads the record and the tables, draws a task when the record has none, then works out the
  // honour title, the rice buyer's yield, the badges and the estate bonuses. Run once per process.
  static void Init();
  // Draws a new current task into the record and saves it; announces nothing.
  static void RefresCurTask();
};
