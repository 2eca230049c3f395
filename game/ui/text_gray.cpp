/*
 * Awake records each text that is not excluded with its colour, keyed by instance ID; SetIsGray
 * then paints them all one gray or restores them from that record.
 */
#include "game/ui/text_gray.h"

#include "engine/render/color.h"
#include "game/ui/gray_exclusions.h"

void TextGray::Awake() {
  GrayExclusions excluded(exitGrayArr);
  txtGrayArr.clear();
  txtColorRecord.clear();
  for (engine::Text* t : GetComponentsInChildren<engine::Text>()) {
    if (excluded.Contains(t->GetInstanceID())) continue;
    txtGrayArr.push_back(t);
    txtColorRecord[t->GetInstanceID()] = t->color;
  }
  // Writes back the colours just recorded, so nothing changes on screen.
  SetIsGray(false);
}

void TextGray::SetIsGray(bool isGray) {
  const engine::Color gray = engine::ColorFromBytes(171, 171, 171, 255);
  for (engine::Text* t : txtGrayArr) {
    if (!t || t->destroyed()) continue;
    if (isGray) {
      t->color = gray;
    } else if (auto it = txtColorRecord.find(t->GetInstanceID()); it != txtColorRecord.end()) {
      t->color = it->second;
    }
  }
}
