/*
 * Holds the fixed table of shaders and works out how gray a material draws. Materials keep plain
 * pointers into that table, which is built on first use and never changes size, so Find can hand
 * out addresses.
 */
#include "engine/render/material.h"

#include <array>

#include "engine/log.h"

namespace engine {

namespace {
const std::array<Shader, 4>& Shaders() {
  static const std::array<Shader, 4> shaders{
      Shader("Sprites/Default", 0, false), Shader("UI/Default", 0, false),
      Shader("Custom/SpriteGray", 1, false), Shader("Custom/UIGray", 0, true)};
  return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : Shaders())
    if (s.name() == name) return &s;
  Log::Error("Shader.Find: no shader named " + std::string(name));
  return nullptr;
}

float Material::GetFloat(std::string_view name) const {
  auto it = mFloats.find(name);
  // A float never set reads as 0, so a new "Custom/UIGray" material draws ungrayed.
  return it == mFloats.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view name) const {
  return mShader && mShader->hasGrayRatio() && name == "_GrayRatio";
}

float Material::grayRatio() const {
  if (!mShader) return 0;
  if (mShader->hasGrayRatio()) return GetFloat("_GrayRatio");
  return mShader->fixedGray();
}

}  // namespace engine
