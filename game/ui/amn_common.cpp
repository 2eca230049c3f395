/*
 * Runs delayed UI tweens and the coin flight. An animation routine holds its target in a Ref, sets
 * the start state, waits dt, checks the Ref again and starts a tween that goes on after the
 * routine has ended. The ByRecord routines take their end state from the record maps, so the
 * matching Record call must come first. FlyTag instead takes coins from a pool and starts one
 * ActBezier for each, which gives its coin back at the end.
 */
#include "game/ui/amn_common.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/audio_manager.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

// Hidden during the delay: the target's object is inactive until its tween starts.
void Hide(Transform* trs) { trs->gameObject()->SetActive(false); }
void Show(Transform* trs) { trs->gameObject()->SetActive(true); }

Vector3 Times(Vector3 v, float rate) { return Vector3(v.x * rate, v.y * rate, v.z * rate); }

}  // namespace

void AmnCommon::RecordInitLocalPos(Transform* trs) {
  // try_emplace keeps the first value, so recording again in the middle of an animation cannot
  // replace the rest position with a passing one.
  if (trs) mPos.try_emplace(trs->GetInstanceID(), trs->localPosition());
}

Vector3 AmnCommon::GetInitLocalPos(Transform* trs) const {
  if (!trs) return Vector3();
  auto it = mPos.find(trs->GetInstanceID());
  // Without a record the current position is returned, which during a move is wherever the target
  // happens to be.
  return it != mPos.end() ? it->second : trs->localPosition();
}

Vector3 AmnCommon::GetPosOffset(Transform* trsFrom, Transform* trsTo) const {
  if (!trsFrom || !trsTo) return Vector3();
  auto from = mPos.find(trsFrom->GetInstanceID());
  auto to = mPos.find(trsTo->GetInstanceID());
  if (from == mPos.end() || to == mPos.end()) return Vector3();
  // Records of (10, 0) and (40, 5) give (30, 5). Both are local positions, so the result is a true
  // distance only if the two share a parent.
  return to->second - from->second;
}

void AmnCommon::RecordInitLocalRotation(Transform* trs) {
  if (trs) mRotation.try_emplace(trs->GetInstanceID(), trs->localEulerAngles());
}

void AmnCommon::RecordInitLocalScale(Transform* trs) {
  if (trs) mScale.try_emplace(trs->GetInstanceID(), trs->localScale());
}

void AmnCommon::RecordInitTransformInformation(Transform* trs) {
  RecordInitLocalPos(trs);
  RecordInitLocalRotation(trs);
  RecordInitLocalScale(trs);
}

// The routines read the records through Instance() after a wait, never through `this`: a routine
// outlives nothing but its component.

engine::Routine AmnCommon::MoveLocal(Transform* trs, Vector3 posBegin, Vector3 posEnd, float t, Ease ease, float dt) {
  // The target may be destroyed during the wait. The Ref then tests false, where the plain pointer
  // would dangle.
  Ref<Transform> target(trs);
  if (!target) co_return;
  trs->SetLocalPosition(posBegin);
  Hide(trs);
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Show(target.get());
  // The tween is not awaited: the routine ends here, and the target arrives about dt + t seconds
  // after the start.
  Tweens::LocalMove(target.get(), posEnd, t).SetEase(ease);
}

engine::Routine AmnCommon::MoveLocalOffsetByRecord(Transform* trs, Vector3 posOffset, float t, Ease ease, float dt,
                                                   Callback call) {
  Ref<Transform> target(trs);
  if (!target) co_return;
  // A missing record gets one frame of grace: if it is made in that time the move goes on,
  // otherwise the routine ends without moving the target or calling back.
  if (!Instance().mPos.contains(trs->GetInstanceID())) {
    engine::Log::Error("not containsNodePos == " + trs->name());
    co_await engine::NextFrame();
    if (!target) co_return;
  }
  auto it = Instance().mPos.find(target->GetInstanceID());
  if (it == Instance().mPos.end()) co_return;
  // Copied before the wait, since records added meanwhile may rehash the map and invalidate the
  // iterator.
  const Vector3 recorded = it->second;
  // With a record of (0, 100) and an offset of (0, -50) the target starts at (0, 50) and ends at
  // (0, 100).
  target->SetLocalPosition(recorded + posOffset);
  Hide(target.get());
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Show(target.get());
  engine::Sequence& s = Tweens::CreateSequence();
  s.SetTarget(target.get());
  s.Append(Tweens::LocalMove(target.get(), recorded, t).SetEase(ease));
  // Appended after the move, so call runs once the target is back in place. It is dropped if the
  // target was destroyed during the delay.
  if (call) s.AppendCallback(std::move(call));
}

engine::Routine AmnCommon::ScaleLocal(Transform* trs, Vector3 scaleBegin, Vector3 scaleEnd, float t, Ease ease,
                                      float dt, bool isActive, Callback call) {
  Ref<Transform> target(trs);
  if (!target) co_return;
  // With isActive false the target stays as it is during the delay, showing scaleBegin if it was
  // visible.
  if (isActive) Hide(trs);
  trs->SetLocalScale(scaleBegin);
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  if (isActive) Show(target.get());
  engine::Tween& tween = Tweens::Scale(target.get(), scaleEnd, t).SetEase(ease);
  if (call) tween.OnComplete(std::move(call));
}

engine::Routine AmnCommon::ScaleLocalOffsetByRecord(Transform* trs, float scaleRate, float t, Ease ease, float dt,
                                                    Callback call) {
  Ref<Transform> target(trs);
  if (!target) co_return;
  // The same one-frame grace as for a missing position record.
  if (!Instance().mScale.contains(trs->GetInstanceID())) {
    engine::Log::Error("not containsNodeScale == " + trs->name());
    co_await engine::NextFrame();
    if (!target) co_return;
  }
  auto it = Instance().mScale.find(target->GetInstanceID());
  if (it == Instance().mScale.end()) co_return;
  const Vector3 recorded = it->second;
  // The rate applies to all three axes: a record of (2, 2, 1) at rate 0.5 starts from (1, 1, 0.5)
  // and grows back to the record.
  target->SetLocalScale(Times(recorded, scaleRate));
  Hide(target.get());
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Show(target.get());
  engine::Tween& tween = Tweens::Scale(target.get(), recorded, t).SetEase(ease);
  if (call) tween.OnComplete(std::move(call));
}

engine::Routine AmnCommon::MoveScaleLocal(Transform* trs, Vector3 posBegin, Vector3 posEnd, Vector3 scaleBegin,
                                          Vector3 scaleEnd, float t, Ease ease, float dt) {
  Ref<Transform> target(trs);
  if (!target) co_return;
  trs->SetLocalPosition(posBegin);
  trs->SetLocalScale(scaleBegin);
  Hide(trs);
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Show(target.get());
  // Both tweens start together with the same time and ease, so position and scale arrive at the
  // same moment.
  Tweens::LocalMove(target.get(), posEnd, t).SetEase(ease);
  Tweens::Scale(target.get(), scaleEnd, t).SetEase(ease);
}

engine::Routine AmnCommon::MoveScaleLocalByRecord(Transform* trs, Vector3 posOffset, float scaleRate, float t,
                                                  Ease ease, float dt) {
  Ref<Transform> target(trs);
  if (!target) co_return;
  const int32_t id = trs->GetInstanceID();
  // Both records are needed; if either is still missing after the extra frame, neither position
  // nor scale is touched.
  if (!Instance().mPos.contains(id) || !Instance().mScale.contains(id)) {
    engine::Log::Error("not containsNodePos == " + trs->name());
    co_await engine::NextFrame();
    if (!target) co_return;
  }
  auto pos = Instance().mPos.find(id);
  auto scale = Instance().mScale.find(id);
  if (pos == Instance().mPos.end() || scale == Instance().mScale.end()) co_return;
  const Vector3 recordedPos = pos->second;
  const Vector3 recordedScale = scale->second;
  // Start values are set before hiding, so the target is already in its start pose when it is
  // shown again.
  target->SetLocalScale(Times(recordedScale, scaleRate));
  target->SetLocalPosition(recordedPos + posOffset);
  Hide(target.get());
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Show(target.get());
  Tweens::LocalMove(target.get(), recordedPos, t).SetEase(ease);
  Tweens::Scale(target.get(), recordedScale, t).SetEase(ease);
}

engine::Routine AmnCommon::FadeCanvasGroup(engine::CanvasGroup* cg, float opacityBegin, float opacityEnd, float t,
                                           Ease ease, float dt, Callback call) {
  Ref<engine::CanvasGroup> target(cg);
  if (!target) co_return;
  // The object stays active through the delay, so an opacityBegin above 0 is visible from the
  // start.
  cg->alpha = opacityBegin;
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  engine::Sequence& s = Tweens::CreateSequence();
  s.SetTarget(target.get());
  s.Append(Tweens::Fade(target.get(), opacityEnd, t).SetEase(ease));
  if (call) s.AppendCallback(std::move(call));
}

engine::Routine AmnCommon::FadeText(engine::Text* text, float opacityBegin, float opacityEnd, float t, Ease ease,
                                    float dt) {
  Ref<engine::Text> target(text);
  if (!target) co_return;
  // Only the alpha changes; the text keeps its colour.
  text->color.a = opacityBegin;
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Tweens::Fade(target.get(), opacityEnd, t).SetEase(ease);
}

engine::Routine AmnCommon::FadeImage(engine::Image* img, float opacityBegin, float opacityEnd, float t, Ease ease,
                                     float dt) {
  Ref<engine::Image> target(img);
  if (!target) co_return;
  // As with text, the image stays active and shows opacityBegin during the delay.
  img->color.a = opacityBegin;
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Tweens::Fade(target.get(), opacityEnd, t).SetEase(ease);
}

engine::Routine AmnCommon::FadeImageWithActive(engine::Image* img, float opacityBegin, float opacityEnd, float t,
                                               Ease ease, float dt) {
  Ref<engine::Image> target(img);
  if (!target) co_return;
  img->color.a = opacityBegin;
  // Hiding the object keeps the image off the screen during the delay even when opacityBegin is
  // above 0.
  Hide(img->transform());
  co_await engine::WaitForSeconds(dt);
  if (!target) co_return;
  Show(target->transform());
  Tweens::Fade(target.get(), opacityEnd, t).SetEase(ease);
}

void AmnCommon::FlyTag(int flyNum, Vector3 posW_begin, Vector3 posW_end, Transform* trsParent, Vector3 pos_random,
                       engine::Component* actor) {
  EasyPoolMgr* pools = EasyPoolMgr::I.get();
  // An inactive actor could not run the flights: the coins would stay where they were taken.
  const bool canFly = pools && actor && actor->gameObject()->activeInHierarchy();
  for (int i = 0; i < flyNum && canFly; ++i) {
    GameObject* coin = pools->GetTarget(E_EasyPollType::UICoinTag);
    // When the pool has no more to give, the coins already launched still fly.
    if (!coin) break;
    coin->transform()->SetParent(trsParent, true);
    // Set after the re-parenting, so the coin has scale 1 under its new parent whatever it had in
    // the pool.
    coin->transform()->SetLocalScale(Vector3::one());
    // The area is centred on the start: a pos_random.x of 200 gives dx from -100 to 100.
    const float dx = engine::Random::Range(-pos_random.x / 2, pos_random.x / 2);
    const float dy = engine::Random::Range(-pos_random.y / 2, pos_random.y / 2);
    // Each coin appears at init itself; burst is the random point it jumps to first. All z values
    // are flattened to 0.
    const Vector3 init(posW_begin.x, posW_begin.y, 0);
    const Vector3 burst = init + Vector3(dx, dy, 0);
    const Vector3 aim(posW_end.x, posW_end.y, 0);
    actor->StartRoutine(ActBezier(coin, init, burst, aim));
  }
  AudioManager::Instance().Play("coinFly", 1, false);
}

engine::Routine AmnCommon::ActBezier(GameObject* n_tag, Vector3 posW_init, Vector3 posW_begin, Vector3 pos_aim) {
  Ref<GameObject> coin(n_tag);
  if (!coin) co_return;
  // x of a control point is measured from the init point, y from the burst point.
  Vector3 c1(posW_init.x + (pos_aim.x - posW_begin.x) * engine::Random::Range(0.5f, 1.3f), 0, 0);
  c1.y = posW_begin.y + (pos_aim.y - posW_begin.y) * engine::Random::Range(0.5f, 1.3f);
  // Drawn separately from c1 but over the same range: with init x 0, burst x 20 and aim x 120,
  // both x values lie between 50 and 130, so the curve can swing beyond the aim.
  Vector3 c2(posW_init.x + (pos_aim.x - posW_begin.x) * engine::Random::Range(0.5f, 1.3f), 0, 0);
  c2.y = posW_begin.y + (pos_aim.y - posW_begin.y) * engine::Random::Range(0.5f, 1.3f);
  // The control point nearer to the burst in x comes first, so the coin does not head for the far
  // one and double back.
  if (std::fabs(c1.x - posW_begin.x) > std::fabs(c2.x - posW_begin.x)) std::swap(c1, c2);

  n_tag->transform()->SetPosition(posW_init);
  // The wait below equals this tween's time, so the burst is over before the flight takes control
  // of the position.
  Tweens::Move(n_tag->transform(), posW_begin, 0.4f);
  co_await engine::WaitForSeconds(0.4f);
  if (!coin) co_return;

  // Driven by frame time: a runs from 1 down, and the callback's position replaces the tween's own.
  auto along = [trs = Ref<Transform>(coin->transform()), a = 1.0f, burst = posW_begin, c1, c2,
                aim = pos_aim]() mutable {
    // One second of frame time takes a from 1 to about 0, which is why the carrying tween below
    // lasts 1 second.
    a -= engine::Time::deltaTime;
    const float b = 1 - a;
    // The cubic Bezier weights add up to 1: at a = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At
    // a = 1 the point is the burst, at a = 0 the aim.
    const Vector3 p = burst * (a * a * a) + c1 * (3 * a * a * b) + c2 * (3 * a * b * b) + aim * (b * b * b);
    if (Transform* t = trs.get()) t->SetPosition(p);
  };
  Tweens::Move(coin->transform(), pos_aim, 1.0f).OnUpdate(std::move(along));
  // The extra 0.1 s lets the flight tween finish first, so it does not go on moving a coin that is
  // back in the pool.
  co_await engine::WaitForSeconds(1.1f);
  if (!coin) co_return;
  // Looked up again because the pool manager may have gone during the flight; the coin is then
  // destroyed rather than left on screen.
  if (EasyPoolMgr* pools = EasyPoolMgr::I.get())
    pools->PutTarget(E_EasyPollType::UICoinTag, coin.get());
  else
    GameObject::Destroy(coin.get());
}
