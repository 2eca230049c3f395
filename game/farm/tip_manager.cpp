/*
 * Takes tip objects from the pools, hangs them under a parent and starts their animation. ShowMsg
 * does so at once; CoinTip only picks a component to run CoinTipLater, which waits and then places
 * the coin tip. When the pool yields nothing, the error is logged and the tip is dropped without
 * telling the caller.
 */
#include "game/farm/tip_manager.h"

#include "engine/ui/rect_transform.h"

#include "engine/log.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/farm/ui_game.h"
#include "game/farm/msg_tip.h"
#include "game/farm/ui_coin_tip.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {
GameObject* TakeFromPool(const char* key) {
  EasyPoolMgr* pools = EasyPoolMgr::I.get();
  GameObject* obj = pools ? pools->GetTarget(key) : nullptr;
  if (!obj) engine::Log::Error(std::string("TipManager: no pool ") + key);
  return obj;
}
}  // namespace

void TipManager::ShowMsg(std::string msg) {
  GameObject* obj = TakeFromPool(E_EasyPollType::UIMsgTip);
  if (!obj) return;
  obj->transform()->SetParent(trsRoot.get(), true);
  if (auto* tip = obj->GetComponent<MsgTip>()) tip->Msg(std::move(msg));
}

void TipManager::CoinTip(int32_t coinValue, Transform* trsParent, Vector3 posBegin, float scaleBase, float delayTime) {
  // The first host that is set wins: routineHost, the HUD, the parent, then the message root. It
  // must be active, or the tip is logged and dropped.
  engine::Component* host = routineHost.get();
  if (!host) host = App::GameCtrl().uigame.get();
  if (!host) host = trsParent;
  if (!host) host = trsRoot.get();
  if (!host || !host->gameObject()->activeInHierarchy()) {
    engine::Log::Error("TipManager CoinTip: nothing active to run the tip on");
    return;
  }
  // The parent travels as a Ref because it may be destroyed during the delay; CoinTipLater tests
  // it again before reading its rectangle.
  host->StartRoutine(CoinTipLater(coinValue, Ref<Transform>(trsParent), posBegin, scaleBase, delayTime));
}

engine::Routine TipManager::CoinTipLater(int32_t coinValue, Ref<Transform> trsParent, Vector3 posBegin,
                                         float scaleBase, float delayTime) {
  if (delayTime != 0)
    co_await engine::WaitForSeconds(delayTime);
  else
    co_await engine::NextFixedStep();
  GameObject* obj = TakeFromPool(E_EasyPollType::UICoinTip);
  if (!obj) co_return;
  obj->transform()->SetParent(trsParent.get(), true);
  obj->transform()->SetLocalScale(Vector3(scaleBase, scaleBase, scaleBase));
  obj->transform()->SetPosition(posBegin);
  if (auto* tip = obj->GetComponent<UICoinTip>()) {
    // Fly comes after the placing, as it rises from the current position, and before KeepInside,
    // as it sets the pill's width.
    tip->Fly(coinValue);
    // Keeps the offset it was given, but never starts partly off the screen (plots of the left
    // column, seeds of the left row).
    if (auto* area = trsParent ? trsParent->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
      tip->KeepInside(area);
  }
}
