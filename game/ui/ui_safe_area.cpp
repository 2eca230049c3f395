/*
 * Fits a UI rectangle to the screen: Awake caches the RectTransform, then UpdateContent fills
 * edgeRect from the phone check and copies it into the offsets.
 */
#include "game/ui/ui_safe_area.h"

#include <array>
#include <string_view>

#include "engine/application.h"

void UISafeArea::Awake() {
  rect = GetComponent<engine::RectTransform>();
  UpdateContent();
}

float UISafeArea::GetScreenRatioVertical() const {
  return static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
}

bool UISafeArea::IsIPhoneX() const {
  // A screen of 1125 by 2436 gives 0.46 and passes on shape alone; 1080 by 1920 gives 0.56 and
  // needs a listed model.
  if (GetScreenRatioVertical() <= 0.5f) return true;
  static constexpr std::array<std::string_view, 5> kNotched{"iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2",
                                                            "iPhone11,6"};
  for (std::string_view model : kNotched)
    if (engine::SystemInfo::deviceModel == model) return true;
  return false;
}

void UISafeArea::UpdateContent() {
  edgeRect.left = edgeRect.right = edgeRect.top = edgeRect.bottom = 0;
  if (IsIPhoneX()) {
    edgeRect.left = 0;
    edgeRect.right = 0;
    // Offsets count upwards, so the top edge moves in by a negative value.
    edgeRect.top = -52;
    edgeRect.bottom = 34;
  }
  if (!rect) return;
  rect->SetOffsetMin({edgeRect.left, edgeRect.bottom});
  rect->SetOffsetMax({edgeRect.right, edgeRect.top});
}
