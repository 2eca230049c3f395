#pragma once
// Shaders by name and the materials made from them. Drawing knows two effects: the plain picture
// and gray (fixed for "Custom/SpriteGray", by the float "_GrayRatio" for "Custom/UIGray").
// Materials are shared: every renderer holding one changes when it does.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  // "Sprites/Default", "UI/Default", "Custom/SpriteGray", "Custom/UIGray"; nullptr (logged) otherwise.
  static const Shader* Find(std::string_view name);
  const std::string& name() const { return mName; }
  float fixedGray() const { return mFixedGray; }
  bool hasGrayRatio() const { return mHasGrayRatio; }

  Shader(std::string name, float fixedGray, bool hasGrayRatio)
      : mName(std::move(name)), mFixedGray(fixedGray), mHasGrayRatio(hasGrayRatio) {}

 private:
  std::string mName;
  float mFixedGray;
  bool mHasGrayRatio;
};

class Material {
 public:
  explicit Material(const Shader* shader) : mShader(shader) {}
  static std::shared_ptr<Material> Create(const Shader* shader) { return std::make_shared<Material>(shader); }

  const Shader* shader() const { return mShader; }
  void SetFloat(std::string_view name, float value) { mFloats[std::string(name)] = value; }
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  // How gray the material draws: 0 the picture as it is, 1 fully gray.
  float grayRatio() const;

 private:
  const Shader* mShader;
  std::map<std::string, float, std::less<>> mFloats;
};

}  // namespace engine
