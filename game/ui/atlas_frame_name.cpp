/*
 * Makes frame names by plain text replacement.
 */
#include "game/ui/atlas_frame_name.h"

namespace AtlasFrameName {

namespace {
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so replacements are not themselves replaced.
  // `what` must not be empty, or the loop would not end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}
}  // namespace

std::string FromTemplate(const std::string& nameTemplate, int32_t index) {
  return ReplaceAll(nameTemplate, "*", std::to_string(index));
}

std::string WithoutClone(std::string name) { return ReplaceAll(std::move(name), "(Clone)", ""); }

}  // namespace AtlasFrameName
