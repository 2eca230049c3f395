#pragma once
// `paddy saves`: lists the backups of the farm, restores one, exports the farm as one line of text
// or imports such a line, on the data folder's store (locked like a game, so never while the
// farm is open in one).
#include "app/options.h"

namespace app {

int RunSaves(const Options& options);

}  // namespace app
