/*
 * Turns the repeated steps of creating UI objects into single calls. Rect and Stretched make the
 * object and its rectangle; Picture and Label add a graphic to a rectangle that already exists;
 * Button and CheckBox combine these with a control. Taps are off for pictures unless asked for and
 * off for labels, so decorations do not cover the controls beneath them.
 */
#include "game/scenes/ui_parts.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// With both anchors at one point, sizeDelta is the real size. Sharing that point with the pivot
// makes position an inset from the same edge: anchor {1, 0.5} with position {-14, 0} puts the
// right edge 14 inside the parent's.
RectTransform* UiParts::Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                             Vector2 size) {
  auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* UiParts::Stretched(const std::string& name, engine::Transform* parent) {
  auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->Stretch();
  return rt;
}

engine::Image* UiParts::Picture(RectTransform* rect, const std::string& sprite, bool raycast) {
  auto* img = rect->gameObject()->AddComponent<engine::Image>();
  img->raycastTarget = raycast;
  if (!sprite.empty()) {
    // A name that is not found is logged and the Image stays without a sprite, so the caller still
    // gets a usable pointer.
    img->sprite = engine::SpriteAtlases::FindSprite(sprite);
    if (!img->sprite) engine::Log::Warning("UiParts: no sprite " + sprite);
    if (img->sprite && !img->sprite->border.IsZero()) img->type = engine::Image::Type::Sliced;
  }
  return img;
}

engine::Text* UiParts::Label(RectTransform* rect, const std::string& text, int fontSize, engine::Color color,
                             engine::TextAnchor alignment) {
  auto* txt = rect->gameObject()->AddComponent<engine::Text>();
  txt->SetText(text);
  txt->fontSize = fontSize;
  txt->color = color;
  txt->alignment = alignment;
  txt->raycastTarget = false;
  return txt;
}

GameObject* UiParts::Button(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size, const std::string& sprite, const std::string& caption, int fontSize) {
  RectTransform* rt = Rect(name, parent, anchor, position, size);
  engine::Image* img = Picture(rt, sprite, true);
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  // The button's graphic is the same Image that takes the tap, which is why Picture is called with
  // raycast on.
  button->targetGraphic = img;
  if (!caption.empty()) {
    Label(Stretched("txt", rt->transform()), caption, fontSize, engine::Color::white());
  }
  return rt->gameObject();
}

// Box and tick are two Images because the toggle shows and hides the tick alone. The tick is a
// child stretched over the box and ignores taps, so they reach the box.
engine::Toggle* UiParts::CheckBox(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                  Vector2 position, float side) {
  RectTransform* rt = Rect(name, parent, anchor, position, {side, side});
  engine::Image* box = Picture(rt, "check_off", true);
  engine::Image* tick = Picture(Stretched("check", rt->transform()), "check_on");
  auto* toggle = rt->gameObject()->AddComponent<engine::Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = tick;
  return toggle;
}
