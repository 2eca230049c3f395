/*
 * Shared base of the upgrade lists: it handles the popup, the close button and the subscription to
 * coin changes, while the derived panel fills and handles its rows.
 */
#include "game/panels/upgrade_list_panel.h"

#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/panels/panel_popup.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UpgradeListPanel::Start() { GameCtrl::AddBtnListener(transform()); }

void UpgradeListPanel::OnEnable() {
  // OnCoinDirty is virtual, so the derived panel's override runs. OnDisable must remove the same
  // pair.
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, this, &UpgradeListPanel::OnCoinDirty);
}

void UpgradeListPanel::OnDisable() {
  GlobalEvent::Removelistener(UIEvenets::CoinDirty, this, &UpgradeListPanel::OnCoinDirty);
}

void UpgradeListPanel::OpenPopup() {
  mClosing = false;
  PanelPopup::Open(*this);
}

void UpgradeListPanel::Close() {
  if (mClosing) return;
  mClosing = true;
  PanelPopup::Close(*this);
}

bool UpgradeListPanel::TakeCloseTap(engine::Transform* trsTarget) {
  // True means the tap is used up, so while the panel closes no row can still sell an upgrade.
  if (mClosing) return true;
  if (trsTarget->name() != "btnClose") return false;
  Close();
  FarmKit::PlaySound("click");
  return true;
}
