#pragma once
// Grays the UI texts of its subtree (minus up to ten excluded ones) by colour, and gives each
// back the colour it had when the component came up.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/text.h"

class TextGray : public engine::ComponentOf<TextGray> {
 public:
  std::vector<engine::Text*> exitGrayArr;
  std::vector<engine::Text*> txtGrayArr;
  std::map<int32_t, engine::Color> txtColorRecord;

  void Awake() override;
  // Write-only `isGray`.
  void SetIsGray(bool isGray);
  void RemapReferences(engine::ReferenceRemapper& r) override {
    r(exitGrayArr);
    r(txtGrayArr);
  }
};
