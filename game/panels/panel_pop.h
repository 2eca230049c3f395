#pragma once
// The scale pop-up of the farm's dialogs: child 0 of the root is the dimming background, child 1
// the content (with a canvas group) that grows from 80 % on opening and shrinks and fades on
// closing, calling back when it has. It stands where the kit's UIAlertOpen goes.
#include <functional>

#include "engine/object.h"

class PanelPop {
 public:
  PanelPop() = delete;
  static void Open(engine::Transform* root);
  static void Close(engine::Transform* root, std::function<void()> call);
};
