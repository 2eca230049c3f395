/*
 * Runs a random-event dialog from its table row to the coin settlement. Open selects the row by
 * event type, computes the amount and starts the delayed close button. A tap goes through
 * OnBtnClick to HandleEventResult, which settles once and then calls Close. mCoinShow holds the
 * amount between opening and settlement, and its sign decides which button moves coins.
 */
#include "game/panels/ui_random_event.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/farm/ui_game.h"
#include "game/panels/panel_popup.h"
#include "game/ui/ui_frame_index.h"
#include "game/ui/ui_manager.h"

using KivEvents::GameEvents;
using KivEvents::GlobalEvent;

namespace {

// Empty fields are kept, so positions stay fixed: "a,,b" gives three parts, and a text without the
// separator gives one.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Unreadable or oversized numbers are logged and count as 0, so a bad table cell moves no coins
// and the dialog still opens. Trailing text is ignored: "12abc" gives 12.
int32_t ToInt(const std::string& text) {
  try {
    const long long value = std::stoll(text);
    // Throws the type std::stoll uses for its own range errors, so one handler covers both limits.
    if (value < INT32_MIN || value > INT32_MAX) throw std::out_of_range(text);
    return static_cast<int32_t>(value);
  } catch (const std::exception&) {
    engine::Log::Error("UIRandomEvent: no whole percentage in \"" + text + "\"");
    return 0;
  }
}

}  // namespace

void UIRandomEvent::RemapReferences(engine::ReferenceRemapper& r) {
  r(txtTitle);
  r(txtBtnDesc);
  r(txtDesc);
  r(txtCoin);
  r(imgBtnClose);
  r(imgFrameIndex);
}

void UIRandomEvent::Start() { GameCtrl::AddBtnListener(transform()); }

// Commands are separated by commas and their fields by underscores: field 1 must be "yieldRate",
// field 2 is the sign and field 3 the percentage. With a totalYield of 500, "x_yieldRate_-_20"
// gives 20 * -500 / 100 = -100. If several commands match, the last one sets the amount.
int32_t UIRandomEvent::CalcAmount(const std::string& cmd, E_RandomEventType type, int32_t totalYield,
                                  int32_t maxYield) {
  int32_t amount = 0;
  if (cmd != "null") {
    for (const std::string& item : Split(cmd, ',')) {
      const std::vector<std::string> f = Split(item, '_');
      // The size test comes first because fields 1 to 3 are read after it. Commands of another
      // kind are passed over.
      if (f.size() < 4 || f[1] != "yieldRate") continue;
      // Reckoned in 64 bits and held to the coin range: a large percentage or yield must not wrap
      // a loss into a gain.
      const int64_t p = ToInt(f[3]);
      const int64_t yield = totalYield;
      // Any sign other than "-" counts as a gain. Division drops the fraction towards zero, so 15
      // % of 250 is 37 as a gain and -37 as a loss.
      const int64_t share = f[2] == "-" ? p * (-yield) / 100 : p * yield / 100;
      amount = static_cast<int32_t>(std::clamp<int64_t>(share, INT32_MIN, INT32_MAX));
    }
  } else if (type == E_RandomEventType::SellRice) {
    // Without a command, a rice sale is worth the whole maxYield; other event types stay at 0.
    amount = maxYield;
  }
  return amount;
}

void UIRandomEvent::CalcCoinShow() {
  GameCtrl& ctrl = App::GameCtrl();
  const int32_t amount = CalcAmount(eventInfo.cmd, mEventType, ctrl.totalYield(), ctrl.landSeedMaxYield);
  if (amount != 0) mCoinShow = amount;
  engine::Log::Info("UIRandomEvent CalcCoinShow  totalYield = " + std::to_string(ctrl.totalYield()) +
                    "  coinDity = " + std::to_string(amount));
}

engine::Routine UIRandomEvent::ShowCloseButton() {
  // The routine sleeps for two seconds, in which the image may be destroyed. The local Ref is
  // tested again after the wait, and the member is not touched then.
  engine::Ref<engine::Image> img = imgBtnClose;
  if (!img) co_return;
  // Starts transparent so that the later fade has something to raise; the object stays inactive
  // until the wait is over.
  img->color.a = 0;
  img->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds(2.0f);
  if (!img) co_return;
  img->gameObject()->SetActive(true);
  engine::Tweens::Fade(img.get(), 1.0f, 0.5f).SetEase(engine::Ease::InOutSine);
}

void UIRandomEvent::Open(E_RandomEventType inEventType) {
  PanelPopup::Open(*this);
  // Closing only hides the panel, so the same object can open again and needs its guard reset.
  mResolved = false;
  StartRoutine(ShowCloseButton());
  mEventType = inEventType;
  const auto& rows = App::ConfigManager().csvEvent;
  // The enum value is the row number. A negative value turns into a huge size_t, so the single
  // comparison below rejects both ends and falls back to a default event.
  const auto index = static_cast<size_t>(mEventType);
  eventInfo = index < rows.size() ? rows[index] : KivUtils::EasyCSV::CSVEvent{};
  CalcCoinShow();
  if (txtDesc) txtDesc->SetText(eventInfo.eventDesc);
  if (txtTitle) txtTitle->SetText(eventInfo.title);
  if (txtBtnDesc) txtBtnDesc->SetText(eventInfo.btnDesc);
  if (imgFrameIndex) imgFrameIndex->SetIndex(static_cast<int32_t>(inEventType));
  // Must follow CalcCoinShow, which sets the amount shown.
  if (txtCoin) txtCoin->SetText(std::to_string(mCoinShow));
}

void UIRandomEvent::OnBtnClick(engine::Transform* trsTarget) {
  FarmKit::PlaySound("click");
  const std::string& name = trsTarget->name();
  if (name == "btnAd")
    HandleEventResult(true);
  else if (name == "btnPass" || name == "btnClose")
    HandleEventResult(false);
}

void UIRandomEvent::HandleEventResult(bool isAd) {
  // A second tap before the dialog has gone would pay or charge twice and close twice.
  if (mResolved) return;
  // Set before any coins move, so a repeated call stops at the guard above.
  mResolved = true;
  GameCtrl& ctrl = App::GameCtrl();
  const engine::Vector3 pos = transform()->position();
  engine::Transform* coinRoot = ctrl.trsCoinRoot.get();
  // A gain is paid only through "btnAd" and a loss is charged only through the other buttons. With
  // -100, "btnClose" takes 100 coins and "btnAd" takes none; an amount of 0 moves nothing either
  // way.
  if (isAd && mCoinShow > 0) {
    FarmKit::FlyTag(12, pos, coinRoot ? coinRoot->position() : engine::Vector3(), FarmKit::tipRoot(),
                    {300, 300, 0}, ctrl.uigame.get());
    App::DataManager().CoinDirty(mCoinShow);
    FarmKit::CoinTip(mCoinShow, FarmKit::tipRoot(), pos - engine::Vector3(100, 0, 0), 1.2f, 0.01f);
  } else if (!isAd && mCoinShow < 0) {
    App::DataManager().CoinDirty(mCoinShow);
    App::DataManager().EstateDirty(mCoinShow, true);
    FarmKit::CoinTip(mCoinShow, FarmKit::tipRoot(), pos - engine::Vector3(100, 0, 0), 1.2f, 0.01f);
    FarmKit::PlaySound("coinLose");
  }
  // Advanced by one interval per settled event, whichever button was tapped and whether or not
  // coins moved.
  ctrl.timeRandomEventCur += static_cast<float>(App::RANDOM_EVENT_INTERVAL);
  if (mEventType == E_RandomEventType::DiveBird) FarmKit::PlaySound("birdFly");
  if (mEventType == E_RandomEventType::Deinsectization) FarmKit::PlaySound("bugFly");
  Close();
}

// Hides the panel at once, without the closing animation. It takes back the count PanelPopup::Open
// added, so it must run once per opening; HandleEventResult ensures that through mResolved.
void UIRandomEvent::Close() {
  FarmKit::LockUserTouch(0.5f);
  GameCtrl& ctrl = App::GameCtrl();
  ctrl.dialogNums -= 1;
  // Only these two event types announce their end; the others close without an event.
  if (mEventType == E_RandomEventType::Deinsectization)
    GlobalEvent::Dispatcher(GameEvents::RandomEvent_DeinsectizationExit);
  else if (mEventType == E_RandomEventType::DiveBird)
    GlobalEvent::Dispatcher(GameEvents::RandomEvent_DiveBirdExit);
  // Cleared for every event type, and after the exit events, so their listeners run before the
  // flag drops.
  ctrl.isRandomBirdEvent = false;
  gameObject()->SetActive(false);
}
