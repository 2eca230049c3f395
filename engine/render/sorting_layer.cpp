/*
 * Keeps one process-wide list of layer names and turns a name into its index there.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
  // Lists without "Default" get it in front: {"Fx", "UI"} makes "Fx" 1 and "UI" 2. The name
  // fallback relies on this.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
  return static_cast<int>(it - l.begin());
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

}  // namespace engine
