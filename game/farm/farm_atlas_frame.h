#pragma once
// A world sprite chosen by number: the frame named `atlasNameTemplate` with "*" replaced by the
// index (clamped at 0). The farm's plots, rice tufts, house and car carry one; it stands where the
// kit's BhvAtlasFrame goes once that is in the scene kit.
#include <string>

#include "engine/object.h"

class FarmAtlasFrame : public engine::ComponentOf<FarmAtlasFrame> {
 public:
  std::string atlasNameTemplate = "*";

  int index() const { return mIndex; }
  void index(int value);
  const std::string& frameName() const { return mFrameName; }

 private:
  int mIndex = 0;
  std::string mFrameName;
};
