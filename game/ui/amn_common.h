#pragma once
// The game's one-shot UI animations: each routine puts its target into a start state at once, waits
// a short delay, then leaves the rest to a tween. Callers start the returned routine on one of their
// own components, so it lives and dies with that component. The record maps remember a transform's
// first local position, scale and rotation, so panels can pop in again and again without drifting.
// FlyTag bursts coin sprites from a point and flies each along a random cubic Bezier curve.
// Reached as App::AmnCommon().
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/util/singleton.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class AmnCommon : public KivUtils::Singleton<AmnCommon> {
 public:
  using Callback = std::function<void()>;

  std::unordered_map<int32_t, engine::Vector3> mPos;
  std::unordered_map<int32_t, engine::Vector3> mScale;
  std::unordered_map<int32_t, engine::Vector3> mRotation;

  void RecordInitLocalPos(engine::Transform* trs);
  engine::Vector3 GetInitLocalPos(engine::Transform* trs) const;
  // Recorded position of trsTo minus that of trsFrom; zero unless both are recorded.
  engine::Vector3 GetPosOffset(engine::Transform* trsFrom, engine::Transform* trsTo) const;
  void RecordInitLocalRotation(engine::Transform* trs);
  void RecordInitLocalScale(engine::Transform* trs);
  void RecordInitTransformInformation(engine::Transform* trs);

  engine::Routine MoveLocal(engine::Transform* trs, engine::Vector3 posBegin, engine::Vector3 posEnd, float t,
                            engine::Ease ease, float dt);
  engine::Routine MoveLocalOffsetByRecord(engine::Transform* trs, engine::Vector3 posOffset, float t,
                                          engine::Ease ease, float dt, Callback call = nullptr);
  engine::Routine ScaleLocal(engine::Transform* trs, engine::Vector3 scaleBegin, engine::Vector3 scaleEnd, float t,
                             engine::Ease ease, float dt, bool isActive, Callback call = nullptr);
  engine::Routine ScaleLocalOffsetByRecord(engine::Transform* trs, float scaleRate, float t, engine::Ease ease,
                                           float dt, Callback call = nullptr);
  engine::Routine MoveScaleLocal(engine::Transform* trs, engine::Vector3 posBegin, engine::Vector3 posEnd,
                                 engine::Vector3 scaleBegin, engine::Vector3 scaleEnd, float t, engine::Ease ease,
                                 float dt);
  engine::Routine MoveScaleLocalByRecord(engine::Transform* trs, engine::Vector3 posOffset, float scaleRate, float t,
                                         engine::Ease ease, float dt);
  engine::Routine FadeCanvasGroup(engine::CanvasGroup* cg, float opacityBegin, float opacityEnd, float t,
                                  engine::Ease ease, float dt, Callback call = nullptr);
  engine::Routine FadeText(engine::Text* text, float opacityBegin, float opacityEnd, float t, engine::Ease ease,
                           float dt);
  engine::Routine FadeImage(engine::Image* img, float opacityBegin, float opacityEnd, float t, engine::Ease ease,
                            float dt);
  engine::Routine FadeImageWithActive(engine::Image* img, float opacityBegin, float opacityEnd, float t,
                                      engine::Ease ease, float dt);

  // Flies flyNum coins of the "UICoinTag" pool from posW_begin to posW_end under trsParent, each
  // starting from a random point of a pos_random.x by pos_random.y area around the start; the coin
  // routines run on `actor`. Plays "coinFly" once, even for no coins.
  void FlyTag(int flyNum, engine::Vector3 posW_begin, engine::Vector3 posW_end, engine::Transform* trsParent,
              engine::Vector3 pos_random, engine::Component* actor);
  // One coin: a 0.4 s burst to posW_begin, then a 1 s Bezier flight to pos_aim, back to the pool
  // 1.5 s after it started.
  engine::Routine ActBezier(engine::GameObject* n_tag, engine::Vector3 posW_init, engine::Vector3 posW_begin,
                            engine::Vector3 pos_aim);

 private:
  friend class KivUtils::Singleton<AmnCommon>;
  AmnCommon() = default;
};
