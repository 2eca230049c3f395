#pragma once
// Reads the skeleton JSON format of docs/skeleton-format.md. Faults are logged with the file's
// name; a file that cannot be read at all gives nothing, a bad entry inside one is skipped.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

// `source` names the file in log lines; an empty `name` keeps the name the file gives.
std::unique_ptr<SkeletonData> ParseSkeletonData(std::string_view text, std::string_view source, float scale,
                                                std::string_view name = "");
std::optional<TextureAtlasData> ParseTextureAtlasData(std::string_view text, std::string_view source, float scale,
                                                      std::string_view name = "");
// "InOutSine" -> Ease::InOutSine, as engine/ease.h names them.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
