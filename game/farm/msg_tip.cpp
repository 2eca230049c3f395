/*
 * Plays one message at a time on its own game object. Msg sizes and fills the tip, then starts two
 * parallel sequences, a rise and a fade. The rise ends in Finish, which hides the tip, clears
 * isShow and hands a pooled object back. A message that arrives while isShow is set is dropped,
 * not queued.
 */
#include "game/farm/msg_tip.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"

namespace Tweens = engine::Tweens;

void MsgTip::Awake() {
  mGroup = GetComponent<engine::CanvasGroup>();
  if (!mGroup) mGroup = gameObject()->AddComponent<engine::CanvasGroup>();
}

void MsgTip::Msg(std::string msg) {
  if (isShow) return;
  isShow = true;
  gameObject()->SetActive(true);
  if (!mGroup) Awake();  // a tip called before it was ever active
  transform()->SetLocalScale(engine::Vector3::one());
  if (auto* rt = GetComponent<engine::RectTransform>(); rt && extraLineHeight > 0) {
    // The height is recorded once, so later messages grow from the original size and not from the
    // last one: a base of 60 with 40 per line and two breaks gives 140.
    if (mBaseHeight < 0) mBaseHeight = rt->sizeDelta.y;
    const auto breaks = static_cast<float>(std::count(msg.begin(), msg.end(), '\n'));
    rt->sizeDelta = {rt->sizeDelta.x, mBaseHeight + extraLineHeight * breaks};
  }
  if (txtInfo) txtInfo->SetText(std::move(msg));
  transform()->SetLocalPosition(engine::Vector3::zero());

  engine::Sequence& move = Tweens::CreateSequence();
  move.SetTarget(this);
  move.AppendInterval(0.5f);
  move.Append(Tweens::LocalMoveY(transform(), 200, 0.7f));
  move.AppendInterval(0.7f);
  // Finish comes at 0.5 + 0.7 + 0.7 = 1.9 s, while the fade runs from 1.5 s to 2.0 s.
  move.AppendCallback([this] { Finish(); });

  mGroup->alpha = 1;
  engine::Sequence& fade = Tweens::CreateSequence();
  fade.SetTarget(this);
  fade.AppendInterval(1.5f);
  fade.Append(Tweens::Fade(mGroup, 0, 0.5f));
  mFade = fade;
}

void MsgTip::Finish() {
  gameObject()->SetActive(false);
  isShow = false;
  if (!recycleToPool) return;
  // The last tenth of the fade would reach the tip's next use: it ends here, unseen.
  mFade.Kill(false);
  if (EasyPoolMgr* pools = EasyPoolMgr::I.get())
    pools->PutTarget(E_EasyPollType::UIMsgTip, gameObject());
  else
    engine::GameObject::Destroy(gameObject());
}

void MsgTip::RemapReferences(engine::ReferenceRemapper& r) {
  r(txtInfo);
  r(mGroup);
}
