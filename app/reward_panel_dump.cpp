/*
 * Builds the JSON for three reward panels and registers the builders with the dump by name. Each
 * builder looks up its window and copes with there being none: texts read from the window become
 * null, while values from the record, the HUD or the configuration tables are still reported.
 */
#include "app/reward_panel_dump.h"

#include "app/state_dump.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/farm/ui_game.h"
#include "game/panels/ui_offline.h"
#include "game/panels/ui_sign.h"
#include "game/panels/ui_sign_item.h"
#include "game/panels/ui_speed_up.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {

using Json = StateDump::Json;

// The null test comes first, so a window that was not found counts as closed, as does one under an
// inactive parent.
template <class T>
bool IsOpen(T* window) {
  return window && window->gameObject()->activeInHierarchy();
}

// Null means there is no such widget; an empty string means the widget is there and shows nothing.
Json TextOf(const engine::Text* text) { return text ? Json(text->text()) : Json(nullptr); }

// A day as the record has it: "taken", "today" (can be taken now), "tomorrow" (the next one, today's
// already taken) or "later".
const char* DayState(int32_t day) {
  const DataManager& dm = App::DataManager();
  if (dm.IsSigned(day)) return "taken";
  if (dm.IsCanSign(day)) return "today";
  // Reached only when the day is neither taken nor available now. With signDayRecord 3, day 3 then
  // gives "tomorrow" and day 4 "later".
  if (day == dm.Data().signDayRecord) return "tomorrow";
  return "later";
}

Json SignPanel() {
  UISign* sign = UIManager::FindMade<UISign>();
  Json days = Json::array();
  const auto& rows = App::ConfigManager().csvSign;
  for (int32_t day = 0; day < static_cast<int32_t>(rows.size()); ++day) {
    Json d = {{"day", day}, {"reward", rows[static_cast<size_t>(day)].reward}, {"state", DayState(day)}};
    // What the row shows, once the calendar has been opened.
    if (UISignItem* item = sign ? sign->Item(day) : nullptr) {
      d["caption"] = TextOf(item->txtDay);
      // activeSelf ignores the parents, so a row keeps reporting its own state while the calendar
      // is closed. A hidden amount gives null, not its leftover text.
      d["amount"] = item->txtRewardItemNum && item->txtRewardItemNum->gameObject()->activeSelf()
                        ? TextOf(item->txtRewardItemNum)
                        : Json(nullptr);
      d["mask"] = item->imgMask && item->imgMask->gameObject()->activeSelf();
      d["curDay"] = item->goCurDay && item->goCurDay->activeSelf();
      d["tag"] = item->goGainedTag && item->goGainedTag->activeSelf();
    }
    days.push_back(std::move(d));
  }
  return {{"open", IsOpen(sign)}, {"signDayRecord", App::DataManager().Data().signDayRecord}, {"days", days}};
}

Json OfflinePanel() {
  UIOffline* offline = UIManager::FindMade<UIOffline>();
  // The unpaid flag and the seconds away live on the HUD, so they are reported even when the
  // offline window was not found.
  UIGame* hud = App::GameCtrl().uigame.get();
  return {{"open", IsOpen(offline)},
          {"sentence", offline ? TextOf(offline->txtOfflineTip) : Json(nullptr)},
          {"value", offline ? TextOf(offline->txtValue) : Json(nullptr)},
          {"gain", offline ? Json(offline->mCoin) : Json(nullptr)},
          {"unpaid", hud && hud->offlineGainUnpaid},
          {"secondsAway", hud ? Json(hud->offlineDialogSeconds) : Json(nullptr)}};
}

Json SpeedUpPanel() {
  UISpeedUp* speedUp = UIManager::FindMade<UISpeedUp>();
  // activeInHierarchy, unlike the rows' activeSelf, makes this false whenever the panel around the
  // button is hidden.
  const bool closeShown = speedUp && speedUp->imgBtnClose && speedUp->imgBtnClose->gameObject()->activeInHierarchy();
  return {{"open", IsOpen(speedUp)},
          {"desc", speedUp ? TextOf(speedUp->txtDesc) : Json(nullptr)},
          {"time", speedUp ? TextOf(speedUp->txtTime) : Json(nullptr)},
          {"closeShown", closeShown},
          {"adReduceTime", App::ConfigManager().csvConfig.adReduceTime}};
}

}  // namespace

void AddRewardPanelDump(StateDump& dump) {
  dump.AddPanel("sign", SignPanel);
  dump.AddPanel("offline", OfflinePanel);
  dump.AddPanel("speedUp", SpeedUpPanel);
}

}  // namespace app
