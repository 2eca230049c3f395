/*
 * Plays one coin amount as a tween sequence on its own transform. Fly sets mIsFly and Finish, the
 * sequence's last step, clears it, so one run ends before another can begin.
 */
#include "game/farm/ui_coin_tip.h"

#include <fmt/format.h>

#include "engine/tween.h"
#include "engine/ui/text.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"

namespace Tweens = engine::Tweens;

void UICoinTip::Fly(int32_t value) {
  if (mIsFly) return;
  mIsFly = true;
  // Only a gain needs its sign added: 120 gives "+120", -300 gives "-300" and 0 gives "0".
  if (txtInfo) txtInfo->SetText(value > 0 ? fmt::format("+{0}", value) : fmt::format("{0}", value));
  engine::Sequence& s = Tweens::CreateSequence();
  s.SetTarget(this);
  s.AppendInterval(0.15f);
  s.Append(Tweens::MoveY(transform(), transform()->position().y + 80, 0.7f));
  s.AppendInterval(0.2f);
  s.AppendCallback([this] { Finish(); });
}

// The flag is cleared before the object goes back, so its next user's Fly is not ignored.
void UICoinTip::Finish() {
  gameObject()->SetActive(false);
  mIsFly = false;
  if (!recycleToPool) return;
  if (EasyPoolMgr* pools = EasyPoolMgr::I.get())
    pools->PutTarget(E_EasyPollType::UICoinTip, gameObject());
  else
    engine::GameObject::Destroy(gameObject());
}

void UICoinTip::RemapReferences(engine::ReferenceRemapper& r) { r(txtInfo); }
