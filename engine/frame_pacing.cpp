/*
 * Schedules frames one period apart, or immediately once that time has passed.
 */
#include "engine/frame_pacing.h"

namespace engine {

double FramePacing::NextFrame(double due, double now) const {
  const double next = due + framePeriod;
  return next < now ? now : next;
}

}  // namespace engine
