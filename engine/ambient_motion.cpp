/*
 * Keeps one process-wide flag, unpaused until Pause sets it.
 */
#include "engine/ambient_motion.h"

namespace engine {

namespace {
bool gPaused = false;
}

bool AmbientMotion::paused() { return gPaused; }
void AmbientMotion::Pause(bool paused) { gPaused = paused; }

}  // namespace engine
