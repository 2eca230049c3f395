/*
 * Paces the game by steady-clock seconds. Tick steps the host when mDue has come, Look builds and
 * compares the picture, and mStill counts unchanged looks until the loop rests. Input, wake-ups
 * and exposure act by pulling mDue forward or clearing mStill, so they take effect at the next
 * Tick.
 */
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
  // The second remainder keeps the result in 0 to kTicksPerSecond - 1 for negative ticks too,
  // since C++ remainders take the sign of the dividend.
  const int64_t into = ((ticks % Clock::kTicksPerSecond) + Clock::kTicksPerSecond) % Clock::kTicksPerSecond;
  return static_cast<double>(Clock::kTicksPerSecond - into) / Clock::kTicksPerSecond + kAfterSecond;
}

FrameDriver::TickResult FrameDriver::Tick(double now) {
  TickResult tick;
  if (!mStarted) {
    mStarted = true;
    // Gives the first frame one ordinary period of elapsed time.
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
  double elapsed = std::clamp(now - mLastStep, 0.0, mPacing.longestFrame);
  mLastStep = now;
  tick.stepped = true;
  if (!resting()) {
    mHost.Step(static_cast<float>(elapsed));
    ++mStepped;
    tick.drawn = Look();
  } else {
    // Catch up frame by frame; look after each while something may move, else once at the end.
    do {
      const double dt = std::min(mPacing.framePeriod, elapsed);
      elapsed -= dt;
      // Subtracting periods can leave a rounding remainder, which must not become a step of its
      // own.
      if (elapsed < 1e-9) elapsed = 0;
      mHost.Step(static_cast<float>(dt));
      ++mStepped;
      if (elapsed > 0 && !mHost.InMotion()) continue;
      if ((tick.drawn = Look())) break;
    } while (elapsed > 0);
  }
  // Asked again because Look may have cleared mStill, which returns the loop to full pace.
  if (resting())
    mDue = now + std::min(mPacing.restProbe, UntilNextSecond());
  else
    mDue = mPacing.NextFrame(mDue, now);
  tick.wakeAt = mDue;
  return tick;
}

bool FrameDriver::Look() {
  mHost.Build(mList);
  ++mBuilt;
  if (!mPresenter.Changed(mList)) {
    if (mStill < mPacing.settleFrames) ++mStill;
    return false;
  }
  mHost.Show(mList);
  // Recorded after Show, so the next comparison is against what was really presented.
  mPresenter.Presented(mList);
  ++mDrawn;
  mStill = 0;
  return true;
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

void FrameDriver::Wake(double now) {
  if (mStarted) mDue = std::min(mDue, now);
}

void FrameDriver::OnExposed() {
  mPresenter.Invalidate();
  mStill = 0;
  // The last step lies in the past, so the next frame is due at once without needing the time.
  mDue = std::min(mDue, mLastStep);
}

void FrameDriver::OnResumed(double now) {
  mLastStep = now;
  mDue = std::min(mDue, now);
}

}  // namespace engine
