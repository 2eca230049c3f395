/*
 * Shows one day of the calendar and carries out its sign-in. Init turns the config reward and the
 * stored sign record into captions, mask and tags, and keeps the reward's kind and amount in the
 * row. Signed pays from those kept values, so Init must have run first, and then calls Init again
 * to show the new state.
 */
#include "game/panels/ui_sign_item.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/config/reward_text.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/farm/farm_kit.h"
#include "game/farm/ui_game.h"
#include "game/ui/text_gray.h"
#include "game/ui/ui_image_gray.h"

void UISignItem::RemapReferences(engine::ReferenceRemapper& r) {
  r(goCurDay);
  r(imgRewardItem);
  r(imgMask);
  r(txtRewardItemNum);
  r(txtDay);
  r(goGainedTag);
  r(imageGray);
  r(textGray);
}

UISignItem::Reward UISignItem::SplitReward(const std::string& reward) {
  Reward r;
  const size_t colon = reward.find(':');
  // Without a colon `find` gives npos, so the whole text becomes the kind and the amount text
  // stays empty. "coin:200" splits into "coin" and "200".
  r.kind = reward.substr(0, colon);
  r.amountText = colon == std::string::npos ? std::string() : reward.substr(colon + 1);
  // The amount only from the strict reader check-config uses: " 200", "+200" or "-5" pay nothing.
  if (const auto read = RewardText::Parse(reward))
    r.amount = read->amount;
  else
    engine::Log::Error("UISignItem: no whole amount in \"" + reward + "\"");
  return r;
}

void UISignItem::Init() {
  DataManager& dm = App::DataManager();
  const auto* info = App::ConfigManager().GetSignInfoByDay(day);
  if (txtDay) txtDay->SetText(fmt::format("第{0}天", GameCtrl::SwitchNumLower2Upper(day + 1)));
  const Reward reward = SplitReward(info ? info->reward : std::string());
  if (!info) engine::Log::Error("UISignItem: no CSVSign row for day " + std::to_string(day));
  strRewardItem = reward.kind;
  rewardItemNum = reward.amount;
  if (txtRewardItemNum) {
    txtRewardItemNum->SetText(reward.amountText);
    // The number is hidden for amounts below 2, so a single item shows no count and an unreadable
    // amount, read as 0, shows none either.
    txtRewardItemNum->gameObject()->SetActive(rewardItemNum >= 2);
  }
  isSign = dm.IsSigned(day);
  if (goGainedTag) goGainedTag->SetActive(isSign);
  if (isSign) {
    if (imgMask) imgMask->gameObject()->SetActive(false);
    Gray();
  } else if (imgMask) {
    // The mask is lit only on a day that can be taken now; taken days have it switched off above.
    imgMask->gameObject()->SetActive(dm.IsCanSign(day));
  }
  if (goCurDay) goCurDay->SetActive(day == dm.Data().signDayRecord);
}

void UISignItem::Gray() {
  if (imageGray) imageGray->SetIsGray(true);
  if (textGray) textGray->SetIsGray(true);
}

// Does not check whether the day may be taken; the caller must have done so. A reward other than
// "coin" only marks the day here.
void UISignItem::Signed() {
  Gray();
  DataManager& dm = App::DataManager();
  const bool isCoin = strRewardItem == "coin";
  {
    // The day and its coins reach the store together: a kill in between can neither lose the
    // reward of a taken day nor leave the day open to be paid again.
    DataManager::SaveBatch signIn(dm);
    // Rows count days from 0 but the record gets day + 1: taking row 2 passes 3.
    dm.SignDirty(day + 1);
    if (isCoin) {
      dm.BatchStep("UISignItem: day taken, coins not yet paid");
      dm.CoinDirty(rewardItemNum);
    }
  }
  if (isCoin) {
    StartRoutine(CoinFly());
    FarmKit::CoinTip(rewardItemNum, FarmKit::tipRoot(), transform()->position() - engine::Vector3(100, 0, 0), 1.2f,
                     0.3f);
  }
  // Must follow the batch, because it reads the signed state and the current-day marker back from
  // the store.
  Init();
}

// Only for show: the coins are already booked when the flight starts. With no coin root, a default
// vector is the target.
engine::Routine UISignItem::CoinFly() {
  co_await engine::WaitForSeconds(0.5f);
  GameCtrl& ctrl = App::GameCtrl();
  engine::Transform* coinRoot = ctrl.trsCoinRoot.get();
  FarmKit::FlyTag(6, transform()->position(), coinRoot ? coinRoot->position() : engine::Vector3(), FarmKit::tipRoot(),
                  {100, 100, 0}, ctrl.uigame.get());
}
