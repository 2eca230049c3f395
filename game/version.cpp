#include "game/version.h"

namespace game {
const char* VersionText() { return kVersion; }
}  // namespace game
