/*
 * Resolves the layer name on every call, so later SetLayers changes count.
 */
#include "engine/render/world_renderer.h"

#include "engine/render/sorting_layer.h"

namespace engine {

int WorldRenderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }

}  // namespace engine
