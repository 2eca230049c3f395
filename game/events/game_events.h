/*
 * Gathers string constants to pass as event names; with its constructor deleted, the class is only
 * a scope for them.
 */
#pragma once
// Names of the farm's own events (the random events' start and end).

namespace KivEvents {

class GameEvents {
 public:
  GameEvents() = delete;

  // The bus compares the text, not the pointer: two fields with equal text would share one
  // listener list and one signature kind.
  static constexpr const char* OnBattleMessage = "OnBattleMessage";
  static constexpr const char* OnAutoRebirthUpdate = "OnAutoRebirthUpdate";
  static constexpr const char* OnShowPlayerRebirthTips = "OnShowPlayerRebirthTips";
  static constexpr const char* OnQuestRefresh = "OnQuestRefresh";
  static constexpr const char* OnGradeQuestRefresh = "OnGradeQuestRefresh";
  static constexpr const char* OnSnakeSizeGrow = "OnSnakeSizeGrow";
  static constexpr const char* RandomEvent_DiveBirdEnter = "RandomEvent_DiveBirdEnter";
  static constexpr const char* RandomEvent_DiveBirdExit = "RandomEvent_DiveBirdExit";
  static constexpr const char* RandomEvent_DeinsectizationEnter = "RandomEvent_DeinsectizationEnter";
  static constexpr const char* RandomEvent_DeinsectizationExit = "RandomEvent_DeinsectizationExit";
};

}  // namespace KivEvents
