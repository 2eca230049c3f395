/*
 * Fly writes the amount, fits the pill to it and runs a tween of about a second that ends in
 * Finish, which hides the tip and returns a pooled one. KeepInside corrects the sideways position
 * of a tip that is already placed and filled.
 */
#include "game/farm/ui_coin_tip.h"

#include <fmt/format.h>

#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"

namespace Tweens = engine::Tweens;

void UICoinTip::Fly(int32_t value) {
  if (mIsFly) return;
  mIsFly = true;
  if (txtInfo) txtInfo->SetText(value > 0 ? fmt::format("+{0}", value) : fmt::format("{0}", value));
  if (txtInfo && trsBg) trsBg->sizeDelta = {txtInfo->preferredWidth() + kBgPadding, trsBg->sizeDelta.y};
  engine::Sequence& s = Tweens::CreateSequence();
  s.SetTarget(this);
  s.AppendInterval(0.15f);
  // The end height is fixed at this call, 80 above the present position; moving the tip vertically
  // later would not move the target.
  s.Append(Tweens::MoveY(transform(), transform()->position().y + 80, 0.7f));
  s.AppendInterval(0.2f);
  s.AppendCallback([this] { Finish(); });
}

void UICoinTip::KeepInside(engine::RectTransform* area) {
  if (!area || !trsBg) return;
  engine::Vector3 a[4], b[4];
  area->GetWorldCorners(a);
  trsBg->GetWorldCorners(b);
  // The margin follows the tip's scale: at 1.2 it is 9.6 world units.
  const float margin = 8 * transform()->lossyScale().x;
  const float left = a[0].x + margin, right = a[2].x - margin;
  float dx = 0;
  // A pill wider than the allowed span is aligned at the left and may overrun on the right.
  // Otherwise the crossed edge decides: with left at 10 and the pill starting at -15, dx is 25.
  if (b[2].x - b[0].x > right - left)
    dx = left - b[0].x;
  else if (b[0].x < left)
    dx = left - b[0].x;
  else if (b[2].x > right)
    dx = right - b[2].x;
  if (dx != 0) transform()->SetPosition(transform()->position() + engine::Vector3(dx, 0, 0));
}

void UICoinTip::Finish() {
  gameObject()->SetActive(false);
  mIsFly = false;
  if (!recycleToPool) return;
  if (EasyPoolMgr* pools = EasyPoolMgr::I.get())
    pools->PutTarget(E_EasyPollType::UICoinTip, gameObject());
  else
    engine::GameObject::Destroy(gameObject());
}

void UICoinTip::RemapReferences(engine::ReferenceRemapper& r) {
  r(txtInfo);
  r(trsBg);
}
