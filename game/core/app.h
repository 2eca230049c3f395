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
class EasyPoolMgr;
// Services of later rooms get their accessor here once they exist (declared like the ones above):
//   TipManager   plain singleton                          (floating tips, game/farm)
//   AudioManager scene-component singleton, made on first read (game/services)
//   UIManager    the window manager's UIManager::Instance, empty until it comes up (game/ui)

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
  static ::AmnCommon& AmnCommon();
  // The pool manager of the scene (EasyPoolMgr::I); nullptr until its component comes up.
  static ::EasyPoolMgr* EasyPoolMgr();
  // Slots of later rooms: TipManager (plain singleton), AudioManager (scene-component singleton),
  // UIManager (UIManager::Instance, nullptr until the window manager comes up).

  // Loads the record and the tables, draws a task when the record has none, then works out the
  // honour title, the rice buyer's yield, the badges and the estate bonuses. Run once per process.
  static void Init();
  // Draws a new current task into the record and saves it; announces nothing.
  static void RefresCurTask();
};
