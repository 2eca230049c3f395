#pragma once
// The animation player of an Armature: named animations played or faded in on layers, each as an
// AnimationState with its own clock and repeat count. Higher layers draw over lower ones; states
// of one layer blend by weight while they fade.
//
// Notifications (ArmatureEvent): "start" when a state first advances, "loopComplete" after every
// loop but the last of a counted play, "complete" when a counted play ends (the state then holds
// its last pose and reads isCompleted), "frameEvent" for each event key passed. A state that is
// fading out sends nothing. They are sent after the pose of the frame has been worked out, so a
// listener may play another animation at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Armature;

class AnimationState {
 public:
  const std::string& name() const { return mData->name; }
  const AnimationData& data() const { return *mData; }
  int layer() const { return mLayer; }
  const std::string& group() const { return mGroup; }
  int playTimes() const { return mPlayTimes; }        // 0 loops forever
  int currentPlayTimes() const { return mLoopsDone; }  // loops finished so far
  float currentTime() const;                           // seconds into the current loop
  float totalTime() const { return mData->duration; }
  bool isCompleted() const { return mCompleted; }
  bool isPlaying() const { return !mCompleted && !mPaused && !isFadeOut(); }
  bool isFadeIn() const { return mFade == Fade::In; }
  bool isFadeOut() const { return mFade == Fade::Out; }
  // The weight it blends with now: `weight` times its fade.
  float blendWeight() const { return weight * mFadeWeight; }

  float timeScale = 1;
  float weight = 1;

  void Play() { mPaused = false; }
  void Stop() { mPaused = true; }
  // Fades it out over `fadeTime` seconds (0: at once); it is dropped when the fade ends.
  void FadeOut(float fadeTime);

 private:
  friend class ArmatureAnimation;
  enum class Fade { In, None, Out };
  const AnimationData* mData = nullptr;
  int mLayer = 0;
  std::string mGroup;
  int mPlayTimes = 1;
  int mLoopsDone = 0;
  float mPosition = 0;  // seconds since the start of the play, all loops
  bool mStarted = false;
  bool mCompleted = false;
  bool mPaused = false;
  Fade mFade = Fade::None;
  float mFadeTime = 0;
  float mFadeWeight = 1;
};

struct ArmatureEvent {
  static constexpr const char* START = "start";
  static constexpr const char* LOOP_COMPLETE = "loopComplete";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* FRAME_EVENT = "frameEvent";

  std::string type;
  Armature* armature = nullptr;
  // Kept alive for the listener even if the state was dropped meanwhile.
  std::shared_ptr<const AnimationState> animationState;
  std::string name;  // the frame event's name
};

// Which states a fade-in fades out.
enum class AnimationFadeOutMode { None, SameLayer, SameGroup, SameLayerAndGroup, All };

class ArmatureAnimation {
 public:
  float timeScale = 1;

  // Stops every state and plays `name` from its start on layer 0. playTimes -1 takes the
  // animation's own repeat count, 0 loops forever. nullptr (logged) for an unknown name.
  AnimationState* Play(const std::string& name, int playTimes = -1);
  AnimationState* FadeIn(const std::string& name, float fadeTime = -1, int playTimes = -1, int layer = 0,
                         const std::string& group = "",
                         AnimationFadeOutMode fadeOutMode = AnimationFadeOutMode::SameLayerAndGroup);
  void Stop();

  bool HasAnimation(const std::string& name) const;
  std::vector<std::string> animationNames() const;
  // The last animation played or faded in ("" before any).
  const std::string& lastAnimationName() const { return mLastName; }
  AnimationState* lastAnimationState() const;
  AnimationState* GetState(const std::string& name) const;
  const std::vector<std::shared_ptr<AnimationState>>& states() const { return mStates; }
  bool isPlaying() const;
  bool isCompleted() const;

 private:
  friend class Armature;
  ArmatureAnimation() = default;
  ArmatureAnimation(const ArmatureAnimation& o);
  ArmatureAnimation& operator=(const ArmatureAnimation& o);

  void Bind(Armature* owner, const ArmatureData* data) {
    mOwner = owner;
    mData = data;
  }
  // Moves every state by dt and collects the notifications to send.
  void Advance(float dt, std::vector<ArmatureEvent>& out);
  void AdvanceState(AnimationState& s, float dt, std::vector<ArmatureEvent>& out);

  Armature* mOwner = nullptr;
  const ArmatureData* mData = nullptr;
  std::vector<std::shared_ptr<AnimationState>> mStates;  // in the order they were started
  std::string mLastName;
  std::weak_ptr<AnimationState> mLast;
};

}  // namespace engine
