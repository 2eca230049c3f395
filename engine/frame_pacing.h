#pragma once
// How often the window loop runs frames: every frame at the display's rate while anything a player
// can see moves; when nothing visible has changed for a few frames the loop rests, stepping and
// looking at the game only now and then (and at every whole second of the clock, when countdowns
// turn) until a touch or a visible change brings the full rate back.
namespace engine {

struct FramePacing {
  double framePeriod = 1.0 / 60.0;  // seconds between frames while something moves
  // Unchanged frames in a row before the loop rests.
  int settleFrames = 3;
  // While resting, the game is stepped and its frame compared this often (seconds). A motion that
  // starts on its own (a bird event, a timer) is seen at most this late; from then on every frame
  // is drawn.
  double restProbe = 0.1;
  // Ambient motion (the figures' idle loops) stops this many seconds after the last touch, as phone
  // games do; 0 never stops it.
  double ambientPauseAfter = 60;
  // A frame longer than this (a debugger stop, a resume) counts as this much game time.
  double longestFrame = 0.1;

  // When the frame after one that was due at `due` is due, asked at `now`: on the beat while the
  // loop keeps up; at once when it fell behind, the beat starting afresh from there (no racing to
  // catch up, and no frame period of waiting added to a present that blocked for vsync).
  double NextFrame(double due, double now) const;
};

}  // namespace engine
