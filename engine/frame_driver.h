#pragma once
// The one frame loop of every platform, without the platform: each Tick decides whether the game
// steps, whether its frame is drawn, and until when the loop may sleep. The desktop window waits
// in its event queue until the time Tick names (or an input comes); a browser calls Tick from its
// animation-frame callback and simply returns when nothing is due.
//
//   while (running) {
//     WaitForEventsUntil(tick.wakeAt);   // a touch calls OnInput and wakes the loop at once
//     tick = driver.Tick(SteadySeconds());
//   }
//
// While anything a player can see moves, every frame is stepped and drawn at the pacing's rate.
// When a few frames in a row show nothing new, the loop rests: it wakes only every restProbe
// seconds (and at each whole second of the clock, when countdowns turn), steps the frames of the
// time that passed and compares the result, drawing nothing, until a frame differs visibly or an
// input arrives. When a frame of that catching-up shows a change, it is drawn and the rest of the
// time is dropped (the game falls that much, under a probe, behind the clock), so a motion that
// started while the loop rested is seen from its first frame. Ambient motion pauses a while after the last
// touch (engine/ambient_motion.h), so an untouched farm comes to rest.
#include <cstdint>

#include "engine/frame_pacing.h"
#include "engine/frame_presenter.h"
#include "engine/render/draw_list.h"

namespace engine {

class FrameDriver {
 public:
  // What the platform does on the driver's word.
  class Host {
   public:
    virtual ~Host() = default;
    virtual void Step(float dt) = 0;              // one frame of the game (GameLoop::Step)
    virtual void Build(DrawList& list) = 0;       // the frame as it stands (Renderer::BuildDrawList)
    virtual void Show(const DrawList& list) = 0;  // draws the frame and presents it
    // Whether something may be in motion between two looks of a resting loop (a tween running):
    // the driver then looks after every frame it steps to catch up, so a motion that a timer
    // started is drawn from its first frame. False lets it look only once per rest probe.
    virtual bool InMotion() { return true; }
  };

  struct TickResult {
    bool stepped = false;  // the game ran (one frame, or while resting the frames since the last look)
    bool drawn = false;    // a frame was drawn and presented
    double wakeAt = 0;     // when the next frame is due (same clock as Tick's `now`)
  };

  explicit FrameDriver(Host& host, FramePacing pacing = {}, FramePresenter::OpaqueSprite opaque = {});
  // Leaves ambient motion running (a driver that paused it gives it back).
  ~FrameDriver();

  // Runs the frame due at `now` (seconds on a steady clock), if one is due.
  TickResult Tick(double now);
  // A touch, click, key or drag: the next frame is due at once, ambient motion resumes.
  void OnInput(double now);
  // Something that may change the picture but is no touch (a mouse moving over the window without
  // a button): the next frame is due at once; a resting loop stays resting unless it shows a change.
  void Wake(double now);
  // The window's picture was lost (uncovered, resized): the next frame is drawn, and due at once.
  void OnExposed();
  // The game was paused (minimised) until `now`: the time away is no frame.
  void OnResumed(double now);

  bool resting() const { return mStill >= mPacing.settleFrames; }
  const FramePacing& pacing() const { return mPacing; }
  FramePresenter& presenter() { return mPresenter; }
  int64_t framesStepped() const { return mStepped; }
  int64_t framesDrawn() const { return mDrawn; }
  int64_t framesBuilt() const { return mBuilt; }  // draw lists built and compared

 private:
  // Seconds until just after the clock's next whole second.
  static double UntilNextSecond();
  // Builds the frame and presents it when it shows something new; true when it did.
  bool Look();

  Host& mHost;
  FramePacing mPacing;
  FramePresenter mPresenter;
  DrawList mList;
  bool mStarted = false;
  double mLastStep = 0;   // when the game last stepped
  double mDue = 0;        // when the next frame is due
  double mLastInput = 0;
  int mStill = 0;         // frames in a row that showed nothing new
  bool mPausedAmbient = false;
  int64_t mStepped = 0, mDrawn = 0, mBuilt = 0;
};

}  // namespace engine
