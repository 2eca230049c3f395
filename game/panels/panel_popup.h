#pragma once
// The opening and closing every pop-up panel shares: a short touch lock (unless the panel takes
// none), its UIAlertOpen animation if it carries one, and the count of open dialogs. The panel keeps
// its own guard against a second close and its own contents.
#include <functional>

#include "engine/object.h"

class PanelPopup {
 public:
  enum class Touch { Lock, Free };

  // Locks touch for 0.5 s (Touch::Lock), plays the opening and counts the panel as an open dialog.
  static void Open(engine::Component& panel, Touch touch = Touch::Lock);
  // Locks touch (Touch::Lock) and plays the closing; when it ends (at once without an animation)
  // the dialog count drops, `afterCountDown` runs if given, and the panel's object is hidden if it
  // still exists.
  static void Close(engine::Component& panel, Touch touch = Touch::Lock,
                    std::function<void()> afterCountDown = {});
};
