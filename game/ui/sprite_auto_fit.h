#pragma once
// Stretches its object so a 9:16 sprite covers the screen: taller on tall screens, wider on wide
// ones; once, when it comes up. (The name's spelling is the scene's.)
#include "engine/object.h"

class SpriteAutoFIt : public engine::ComponentOf<SpriteAutoFIt> {
 public:
  void Awake() override { Resize(); }
  void Resize();
};
