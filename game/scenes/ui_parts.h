#pragma once
// Small helpers the screen builders of the front door (loading screen, personal page) use to lay
// out UI objects as a scene editor would: a rectangle with anchors, a picture, a text, a button.
// Objects come out inactive-parented or active as their parent says; builders activate the root.
#include <string>

#include "engine/math.h"
#include "engine/render/color.h"
#include "engine/render/text_layout.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class UiParts {
 public:
  UiParts() = delete;

  // The palette of the art (ARCHITECTURE section 8).
  static engine::Color Brown() { return engine::ColorFromBytes(0x4e, 0x34, 0x2e); }
  static engine::Color Cream() { return engine::ColorFromBytes(0xff, 0xf8, 0xe1); }

  // A rectangle anchored at `anchor` of its parent (0..1 each way), its pivot there too.
  static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                     engine::Vector2 position, engine::Vector2 size);
  // A rectangle over the whole parent.
  static engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent);
  // A picture of the sprite (nine-sliced when the sprite has borders); none draws a plain colour.
  static engine::Image* Picture(engine::RectTransform* rect, const std::string& sprite, bool raycast = false);
  static engine::Text* Label(engine::RectTransform* rect, const std::string& text, int fontSize,
                             engine::Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A picture with a Button and its caption centred on it.
  static engine::GameObject* Button(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size, const std::string& sprite,
                                    const std::string& caption, int fontSize);
  // A check box: the empty box takes the tap, the tick shows while it is on.
  static engine::Toggle* CheckBox(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, float side);
};
