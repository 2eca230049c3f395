/*
 * Turns a badge's objects on or off by asking the rule in App::RedDotCtrl() that belongs to its
 * type. Enabling subscribes to all three dirty events whatever the type, so each handler filters
 * by type itself. The handlers check goRedDot for null before they call Show, which relies on
 * that.
 */
#include "game/core/ui_red_dot.h"

#include "game/core/app.h"
#include "game/events/global_event.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UIRedDot::OnEnable() {
  GlobalEvent::Addlistener(UIEvenets::RedDot_CoinDirty, this, &UIRedDot::CoinDirty);
  GlobalEvent::Addlistener(UIEvenets::RedDot_SignDirty, this, &UIRedDot::SignDirty);
  GlobalEvent::Addlistener(UIEvenets::RedDot_TaskDirty, this, &UIRedDot::TaskDirty);
  // A badge that was hidden (or just made) shows the state of now, not of its last event.
  switch (type) {
    case E_RedDotType::EstateUp:
    case E_RedDotType::LandUp:
    case E_RedDotType::SeedUp:
      CoinDirty();
      break;
    case E_RedDotType::Task:
      TaskDirty();
      break;
    case E_RedDotType::Sign:
      SignDirty();
      break;
    case E_RedDotType::None:
      break;
  }
}

// Removal finds listeners by equality, so each line must repeat the event, object and handler of
// its partner in OnEnable; a pair added to only one of them would break the balance.
void UIRedDot::OnDisable() {
  GlobalEvent::Removelistener(UIEvenets::RedDot_CoinDirty, this, &UIRedDot::CoinDirty);
  GlobalEvent::Removelistener(UIEvenets::RedDot_SignDirty, this, &UIRedDot::SignDirty);
  GlobalEvent::Removelistener(UIEvenets::RedDot_TaskDirty, this, &UIRedDot::TaskDirty);
}

void UIRedDot::RemapReferences(engine::ReferenceRemapper& r) {
  r(goRedDot);
  r(goEffect);
}

void UIRedDot::CoinDirty() {
  if (goRedDot == nullptr) return;
  const RedDotCtrl& rules = App::RedDotCtrl();
  // The coin event reaches badges of every type; Sign, Task and None fall to the default and keep
  // the state they had.
  switch (type) {
    case E_RedDotType::SeedUp:
      Show(rules.IsCanSeedUp());
      break;
    case E_RedDotType::LandUp:
      Show(rules.IsCanLandItemUp());
      break;
    case E_RedDotType::EstateUp:
      Show(rules.IsCanEstateUp());
      break;
    default:
      break;
  }
}

void UIRedDot::SignDirty() {
  if (goRedDot == nullptr || type != E_RedDotType::Sign) return;
  Show(App::RedDotCtrl().IsCanSign());
}

void UIRedDot::TaskDirty() {
  if (goRedDot == nullptr || type != E_RedDotType::Task) return;
  Show(App::RedDotCtrl().IsTaskComplete());
}

void UIRedDot::Show(bool visible) {
  goRedDot->SetActive(visible);
  if (goEffect != nullptr) goEffect->SetActive(visible);
}
