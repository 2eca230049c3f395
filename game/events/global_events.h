/*
 * Supplies compile-time string keys for the bus, held in a class that cannot be instantiated.
 */
#pragma once
// Names of application-wide events (game over, advert shown). OnGameComplete carries one integer.

namespace KivEvents {

class GlobalEvents {
 public:
  GlobalEvents() = delete;

  static constexpr const char* OnBuffViewBind = "OnBuffViewBind";
  static constexpr const char* OnBuffViewUnBind = "OnBuffViewUnBind";
  // Once an int listener is on this name, a dispatch with no argument or with a long raises
  // EventSignatureError before a listener runs.
  static constexpr const char* OnGameComplete = "OnGameComplete";
  static constexpr const char* OnEnterCasterMessage = "OnEnterCasterMessage";
  static constexpr const char* OnExitCasterMessage = "OnExitCasterMessage";
  static constexpr const char* OnAddExtraMapPoint = "OnAddExtraMapPoint";
  static constexpr const char* OnRemoveExtraMapPoint = "OnRemoveExtraMapPoint";
  static constexpr const char* OnRefreshPlayerList = "OnRefreshPlayerList";
  static constexpr const char* OnRefreshUIRankList = "OnRefreshUIRankList";
  static constexpr const char* ADShow = "ADShow";
  static constexpr const char* Resize = "Resize";
};

}  // namespace KivEvents
