#include "engine/frame_driver.h"

#include <algorithm>

#include "engine/ambient_motion.h"
#include "engine/clock.h"

namespace engine {

namespace {
// Early by less than this counts as due: event waits are measured in whole milliseconds.
constexpr double kEarlyEnough = 0.0005;
// Countdowns are read a moment after their second turns.
constexpr double kAfterSecond = 0.002;
}  // namespace

FrameDriver::FrameDriver(Host& host, FramePacing pacing, FramePresenter::OpaqueSprite opaque)
    : mHost(host), mPacing(pacing), mPresenter(std::move(opaque)) {}

FrameDriver::~FrameDriver() {
  if (mPausedAmbient) AmbientMotion::Pause(false);
}

double FrameDriver::UntilNextSecond() {
  const int64_t ticks = Clock::UtcTicks();
  const int64_t into = ((ticks % Clock::kTicksPerSecond) + Clock::kTicksPerSecond) % Clock::kTicksPerSecond;
  return static_cast<double>(Clock::kTicksPerSecond - into) / Clock::kTicksPerSecond + kAfterSecond;
}

FrameDriver::TickResult FrameDriver::Tick(double now) {
  TickResult tick;
  if (!mStarted) {
    mStarted = true;
    mLastStep = now - mPacing.framePeriod;
    mLastInput = now;
    mDue = now;
  }
  if (now + kEarlyEnough < mDue) {
    tick.wakeAt = mDue;
    return tick;
  }
  if (mPacing.ambientPauseAfter > 0 && !mPausedAmbient && now - mLastInput >= mPacing.ambientPauseAfter) {
    mPausedAmbient = true;
    AmbientMotion::Pause(true);
  }
  const double dt = std::clamp(now - mLastStep, 0.0, mPacing.longestFrame);
  mLastStep = now;
  mHost.Step(static_cast<float>(dt));
  ++mStepped;
  tick.stepped = true;
  mHost.Build(mList);
  if (mPresenter.Changed(mList)) {
    mHost.Show(mList);
    mPresenter.Presented(mList);
    ++mDrawn;
    tick.drawn = true;
    mStill = 0;
  } else if (mStill < mPacing.settleFrames) {
    ++mStill;
  }
  if (resting())
    mDue = now + std::min(mPacing.restProbe, UntilNextSecond());
  else
    mDue = mPacing.NextFrame(mDue, now);
  tick.wakeAt = mDue;
  return tick;
}

void FrameDriver::OnInput(double now) {
  mLastInput = now;
  mStill = 0;
  if (mStarted) mDue = std::min(mDue, now);
  if (mPausedAmbient) {
    mPausedAmbient = false;
    AmbientMotion::Pause(false);
  }
}

void FrameDriver::OnExposed() {
  mPresenter.Invalidate();
  mStill = 0;
  mDue = std::min(mDue, mLastStep);
}

void FrameDriver::OnResumed(double now) {
  mLastStep = now;
  mDue = std::min(mDue, now);
}

}  // namespace engine
