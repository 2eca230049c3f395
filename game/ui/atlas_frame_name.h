#pragma once
// The frame name the atlas-frame components look up: the template with every "*" replaced by the
// index in decimal ("rice_3_*" and 2 give "rice_3_2").
#include <cstdint>
#include <string>

namespace AtlasFrameName {

std::string FromTemplate(const std::string& nameTemplate, int32_t index);
// A sprite's name with every "(Clone)" taken out, as copied atlases name their frames.
std::string WithoutClone(std::string name);

}  // namespace AtlasFrameName
