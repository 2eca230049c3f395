#pragma once
// Where skeleton data lives once loaded: skeleton files and their texture-atlas files by resource
// path ("DGSkin/boy1_ske", "DGSkin/boy1_tex") with a scale, kept by data name, and armatures built
// from them by (armature name, data name).
//
//   SkeletonFactory::LoadSkeletonData("DGSkin/boy1_ske", "", 0.01f);   // pixels to world units
//   SkeletonFactory::LoadTextureAtlasData("DGSkin/boy1_tex");
//   Armature* arm = SkeletonFactory::BuildArmature("Armature", "boy1", go);
//   arm->ReplaceSkin(...)  or  SkeletonFactory::ReplaceSkin(arm, data->defaultSkin());
//
// A file that cannot be found or read is logged and gives nullptr; nothing throws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Armature;
class GameObject;

class SkeletonFactory {
 public:
  // Data already loaded under the same name is kept and returned (the file is not read again).
  // An empty name takes the one the file gives.
  static SkeletonData* LoadSkeletonData(std::string_view path, std::string_view name = "", float scale = 1);
  // The same from text in hand; `source` names it in log lines.
  static SkeletonData* ParseSkeletonData(std::string_view text, std::string_view source, std::string_view name = "",
                                         float scale = 1);
  static const TextureAtlasData* LoadTextureAtlasData(std::string_view path, std::string_view name = "",
                                                      float scale = 1);
  static const TextureAtlasData* ParseTextureAtlasData(std::string_view text, std::string_view source,
                                                       std::string_view name = "", float scale = 1);

  static SkeletonData* GetSkeletonData(std::string_view name);
  static const TextureAtlasData* GetTextureAtlasData(std::string_view name);
  // An empty data name searches every loaded data in loading order.
  static ArmatureData* GetArmatureData(std::string_view armatureName, std::string_view dataName = "");
  // Adds an Armature to `go` set up from that armature data; nullptr (logged) when it is not loaded.
  static Armature* BuildArmature(std::string_view armatureName, std::string_view dataName, GameObject* go);
  // Puts another armature data's skin on an armature (the skin's data stays alive with it).
  static bool ReplaceSkin(Armature* armature, const SkinData* skin, bool isOverride = false,
                          const std::vector<std::string>& exclude = {});
  // The whole outfit: slots the skin does not name are emptied (ReplaceSkin with isOverride).
  static bool ChangeSkin(Armature* armature, const SkinData* skin, const std::vector<std::string>& exclude = {}) {
    return ReplaceSkin(armature, skin, true, exclude);
  }

  static void RemoveSkeletonData(std::string_view name);
  // Forgets every data (armatures already built keep theirs).
  static void Clear();

 private:
  static std::shared_ptr<SkeletonData> Shared(const SkeletonData* data);
};

}  // namespace engine
