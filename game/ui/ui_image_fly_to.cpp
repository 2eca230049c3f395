/*
 * Emits pooled pictures one by one and flies each to a target. Emit stores the points and starts
 * EmitRoutine, which hides a picture at scale zero, waits and passes it to Launch for its own
 * tween sequence. The points are read from the fields as the routine runs, so an Emit made
 * meanwhile can redirect the pictures still to come. mInFlight rises in the routine and falls in
 * the sequence's last callback.
 */
#include "game/ui/ui_image_fly_to.h"

#include <cmath>

#include "engine/random.h"
#include "engine/tween.h"
#include "game/services/bhv_easy_pool.h"

namespace Tweens = engine::Tweens;
using engine::Vector3;

void UIImageFlyTo::Awake() { bhvEasyPool = GetComponent<BhvEasyPool>(); }

void UIImageFlyTo::Emit(Vector3 endPos, int count, float d) {
  if (!isActiveAndEnabled()) return;
  targetPosition = endPos;
  StartRoutine(EmitRoutine(count, d));
}

void UIImageFlyTo::Emit(int count, float d) {
  startPosition = transform()->position();
  Emit(targetObject ? targetObject->transform()->position() : Vector3::zero(), count, d);
}

// Also replaces emitCount and duration, so a later Emit with zeros repeats these numbers; the
// callback stays set for later bursts too.
void UIImageFlyTo::Emit(Vector3 startPos, Vector3 endPos, int count, float d, EmitCallback callback) {
  if (!isActiveAndEnabled()) return;
  onParticleEmit = std::move(callback);
  startPosition = startPos;
  targetPosition = endPos;
  emitCount = count;
  duration = d;
  StartRoutine(EmitRoutine(count, d));
}

engine::Routine UIImageFlyTo::EmitRoutine(int count, float flight) {
  if (flight == 0) flight = duration;
  if (count == 0) count = emitCount;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* picture = bhvEasyPool ? bhvEasyPool->Get() : nullptr;
    if (!picture) co_return;  // no pool, or the pool has nothing to give
    engine::Transform* trs = picture->transform();
    trs->SetPosition(startPosition);
    if (onParticleEmit) onParticleEmit(picture, i, count);
    // Read after the callback, so a scale set there becomes the picture's normal scale.
    const Vector3 normalScale = trs->localScale();
    trs->SetLocalScale(Vector3::zero());
    trs->SetAsLastSibling();
    ++mInFlight;
    const engine::Ref<engine::GameObject> held(picture);
    if (emitTime > 0) co_await engine::WaitForSeconds(emitTime);
    if (held) Launch(held.get(), normalScale, i, count, flight);
  }
}

void UIImageFlyTo::Launch(engine::GameObject* picture, Vector3 normalScale, int i, int count, float flight) {
  engine::Transform* trs = picture->transform();
  const float r = engine::Random::Range(radiusMin, radiusMax);
  engine::Sequence& seq = Tweens::CreateSequence();
  if (spawnType == SpawnType::Drop || spawnType == SpawnType::Explode) {
    const float step = spawnType == SpawnType::Drop ? (engine::Mathf::PI / 2) : (2 * engine::Mathf::PI);
    // The arc's end stays free, so a full circle has no double at 0 degrees: four Explode pictures
    // take 0, 90, 180 and 270, four Drop ones 0, 22.5, 45 and 67.5.
    const float angle = step / static_cast<float>(count) * static_cast<float>(i);
    const float d = 0.3f + engine::Random::Range(-0.2f, 0.2f);
    const Vector3 out = startPosition + Vector3(r * std::cos(angle), r * std::sin(angle), 0);
    if (spawnType == SpawnType::Drop) {
      Tweens::Scale(trs, 1.0f, d).SetEase(engine::Ease::OutBack);
      seq.Append(Tweens::Jump(trs, out, 300, 1, d).SetEase(engine::Ease::OutBounce));
    } else {
      Tweens::Scale(trs, normalScale, d).SetEase(engine::Ease::OutBack);
      seq.Append(Tweens::Move(trs, out, d));
    }
  } else {
    trs->SetLocalScale(normalScale);
  }
  seq.AppendInterval(moveDelayTime);
  if (moveType == MoveType::JumpTo)
    seq.Append(Tweens::Jump(trs, targetPosition, static_cast<float>(engine::Random::Range(-300, 300)), 1, flight));
  else
    seq.Append(Tweens::Move(trs, targetPosition, flight));
  seq.Insert(flight + moveDelayTime + 0.3f, Tweens::Scale(trs, 0.0f, 0.3f));
  seq.SetTarget(picture);
  const engine::Ref<engine::GameObject> held(picture);
  const engine::Ref<UIImageFlyTo> self(this);
  seq.AppendCallback([held, self, normalScale] {
    if (self) --self->mInFlight;
    if (!held) return;
    Tweens::Kill(held->transform());
    // The shrink ends at scale zero and the next EmitRoutine takes the scale it finds as normal,
    // so it must be restored before Put.
    held->transform()->SetLocalScale(normalScale);
    if (self && self->bhvEasyPool) self->bhvEasyPool->Put(held.get());
  });
}
