#pragma once
// Sorting layers by name, drawn in the order they are listed ("Default" first unless set).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  static void SetLayers(std::vector<std::string> namesInDrawingOrder);
  // Position of the layer in the drawing order; unknown names draw as "Default".
  static int GetLayerValueFromName(std::string_view name);
  static const std::vector<std::string>& layers();
};

}  // namespace engine
