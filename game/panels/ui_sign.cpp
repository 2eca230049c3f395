/*
 * Runs the sign-in calendar: opening it numbers and draws the day rows, and a tap on a row takes
 * that day if the store allows it. The row itself records the day and pays its reward; this panel
 * does the checks beforehand, then announces the change and plays a particle effect that all rows
 * share.
 */
#include "game/panels/ui_sign.h"

#include "engine/particle_system.h"
#include "engine/routine.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/panels/ui_sign_item.h"
#include "game/panels/panel_popup.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UISign::RemapReferences(engine::ReferenceRemapper& r) {
  r(trsContent);
  r(psSignedEffect);
}

void UISign::Start() { GameCtrl::AddBtnListener(transform()); }

UISignItem* UISign::Item(int day) const {
  // A day outside the rows gives null, as does a child without the component.
  if (!trsContent || day < 0 || day >= trsContent->childCount()) return nullptr;
  return trsContent->GetChild(day)->gameObject()->GetComponent<UISignItem>();
}

void UISign::Open() {
  mClosing = false;
  PanelPopup::Open(*this);
  if (!trsContent) return;
  for (int i = 0; i < trsContent->childCount(); ++i) {
    if (UISignItem* item = Item(i)) {
      // The day must be set before Init, which looks up the reward and the signed state by it.
      item->day = i;
      item->Init();
    }
  }
}

void UISign::Close() {
  if (mClosing) return;
  mClosing = true;
  PanelPopup::Close(*this);
}

void UISign::OnBtnClick(engine::Transform* trsTarget) {
  if (trsTarget == nullptr || mClosing) return;
  const std::string& name = trsTarget->name();
  if (name == "btnClose") {
    Close();
    FarmKit::PlaySound("click");
  } else if (name == "UISignItem") {
    HandleUpLandItem(trsTarget->gameObject()->GetComponent<UISignItem>());
  }
}

void UISign::HandleUpLandItem(UISignItem* landUpItem) {
  if (landUpItem == nullptr) return;
  DataManager& dm = App::DataManager();
  // Tested before IsCanSign so that a day already taken gets its own message and not the one about
  // the sign-in time.
  if (dm.IsSigned(landUpItem->day)) {
    FarmKit::ShowMsg("亲!，不可以重复签到哟！");
    FarmKit::PlaySound("unClick");
    return;
  }
  if (!dm.IsCanSign(landUpItem->day)) {
    FarmKit::PlaySound("unClick");
    FarmKit::ShowMsg("亲!，请注意签到时间！");
    return;
  }
  // Signed() stores the day first, so listeners of the red-dot event below find it already taken.
  landUpItem->Signed();
  if (psSignedEffect) psSignedEffect->transform()->SetPosition(landUpItem->transform()->position());
  GlobalEvent::Dispatcher(UIEvenets::RedDot_SignDirty);
  StartRoutine(SignedEffect());
}

engine::Routine UISign::SignedEffect() {
  // A Ref and not a plain pointer, because the effect may be destroyed during the one-second wait;
  // it is tested again before use.
  engine::Ref<engine::ParticleSystem> ps = psSignedEffect;
  if (!ps) co_return;
  ps->gameObject()->SetActive(true);
  for (engine::ParticleSystem* p : ps->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Play();
  co_await engine::WaitForSeconds(1.0f);
  if (!ps) co_return;
  for (engine::ParticleSystem* p : ps->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Stop();
  ps->gameObject()->SetActive(false);
}
