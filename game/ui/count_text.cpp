/*
 * Fits a number to a label by writing ever shorter texts and measuring each one.
 */
#include "game/ui/count_text.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/util/string_tool.h"

std::string CountText::Set(engine::Text* text, int64_t value, const std::string& prefix) {
  std::string s = prefix + std::to_string(value);
  if (text == nullptr) return s;
  engine::RectTransform* rt = text->rectTransform();
  // Without a rect or a width, the full digits are used.
  const float box = rt ? rt->rect().width : 0;
  if (box > 0) {
    // Fewer characters each try: the digits, then shorter and shorter short forms.
    for (int chars = static_cast<int>(std::to_string(value).size()); chars >= 1; --chars) {
      std::string candidate = prefix + KivUtils::StringTool::FormatCountToFit(value, chars);
      // Written before measuring because preferredWidth belongs to the label; if nothing fits, the
      // last try stays.
      text->SetText(candidate);
      if (text->preferredWidth() <= box) return candidate;
      s = candidate;
    }
  }
  text->SetText(s);
  return s;
}
