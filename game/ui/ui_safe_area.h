#pragma once
// Insets its UI rectangle on notched phones (52 units off the top, 34 off the bottom); on other
// screens it clears the rectangle's offsets. Once, when it comes up.
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

class UISafeArea : public engine::ComponentOf<UISafeArea> {
 public:
  struct EdgeRect {
    bool Vertical = true;  // nothing reads it
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  EdgeRect edgeRect;
  bool matchAllMode = true;  // an editor setting that nothing reads
  engine::RectTransform* rect = nullptr;

  void Awake() override;
  void UpdateContent();
  bool IsIPhoneX() const;
  float GetScreenRatioVertical() const;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(rect); }
};
