/*
 * Disposes the shared table, creating one first when none exists.
 */
#include "game/events/global_event.h"

namespace KivEvents {

void GlobalEvent::Dispose() { Target().Dispose(); }

}  // namespace KivEvents
