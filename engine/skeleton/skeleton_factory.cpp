/*
 * Keeps loaded skeleton and texture-atlas data in one store shared by the whole program and hands
 * out raw pointers into it. Loading reads the file's text and passes it to the matching parse
 * call, which stores the result under its data name. Building an armature finds its data by name,
 * adds the component and gives it a share in the skeleton data, so that data can leave the store
 * while the armature lives on.
 */
#include "engine/skeleton/skeleton_factory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_parser.h"

namespace engine {

namespace {

// Skeletons are shared because armatures hold on to them too; atlas data belongs to the store
// alone. Both are held by pointer, so addresses handed out stay the same while the vectors grow.
struct Store {
  std::vector<std::shared_ptr<SkeletonData>> skeletons;  // in loading order
  std::vector<std::unique_ptr<TextureAtlasData>> atlases;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Store& S() {
  static Store s;
  return s;
}

constexpr std::string_view kJson[] = {".json"};

std::optional<std::string> ReadResource(std::string_view path) {
  auto file = Resources::FindFile(path, kJson);
  if (!file) {
    Log::Error("Skeleton file not found: " + std::string(path));
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    Log::Error("Skeleton file not readable: " + std::string(path));
    return std::nullopt;
  }
  return text.str();
}

}  // namespace

SkeletonData* SkeletonFactory::ParseSkeletonData(std::string_view text, std::string_view source,
                                                 std::string_view name, float scale) {
  if (!name.empty())
    if (SkeletonData* old = GetSkeletonData(name)) return old;
  // Qualified, because the bare name would find this member function instead of the parser.
  auto data = engine::ParseSkeletonData(text, source, scale, name);
  if (!data) return nullptr;
  // With an empty `name` the data's name is known only now. Loading a file that calls itself
  // "boy1" twice in that way parses it twice, drops the second result and returns the first.
  if (SkeletonData* old = GetSkeletonData(data->name)) {
    Log::Warning("Skeleton " + std::string(source) + ": data \"" + data->name + "\" is loaded already; kept");
    return old;
  }
  S().skeletons.push_back(std::move(data));
  return S().skeletons.back().get();
}

SkeletonData* SkeletonFactory::LoadSkeletonData(std::string_view path, std::string_view name, float scale) {
  if (!name.empty())
    if (SkeletonData* old = GetSkeletonData(name)) return old;
  auto text = ReadResource(path);
  if (!text) return nullptr;
  return ParseSkeletonData(*text, path, name, scale);
}

const TextureAtlasData* SkeletonFactory::ParseTextureAtlasData(std::string_view text, std::string_view source,
                                                               std::string_view name, float scale) {
  auto data = engine::ParseTextureAtlasData(text, source, scale, name);
  if (!data) return nullptr;
  // Overwrites in place, so pointers handed out earlier see the new atlas. Skeleton data does the
  // opposite and keeps its first version.
  for (auto& a : S().atlases)
    if (a->name == data->name) {
      *a = *data;  // a later file for the same data names its atlas anew
      return a.get();
    }
  S().atlases.push_back(std::make_unique<TextureAtlasData>(std::move(*data)));
  return S().atlases.back().get();
}

const TextureAtlasData* SkeletonFactory::LoadTextureAtlasData(std::string_view path, std::string_view name,
                                                              float scale) {
  auto text = ReadResource(path);
  if (!text) return nullptr;
  return ParseTextureAtlasData(*text, path, name, scale);
}

SkeletonData* SkeletonFactory::GetSkeletonData(std::string_view name) {
  for (auto& d : S().skeletons)
    if (d->name == name) return d.get();
  return nullptr;
}

const TextureAtlasData* SkeletonFactory::GetTextureAtlasData(std::string_view name) {
  for (auto& a : S().atlases)
    if (a->name == name) return a.get();
  return nullptr;
}

ArmatureData* SkeletonFactory::GetArmatureData(std::string_view armatureName, std::string_view dataName) {
  std::string arm(armatureName);
  for (auto& d : S().skeletons) {
    if (!dataName.empty() && d->name != dataName) continue;
    if (ArmatureData* a = d->GetArmature(arm)) return a;
  }
  return nullptr;
}

Armature* SkeletonFactory::BuildArmature(std::string_view armatureName, std::string_view dataName, GameObject* go) {
  ArmatureData* data = GetArmatureData(armatureName, dataName);
  if (!data || !go) {
    Log::Error("Skeleton: no armature \"" + std::string(armatureName) + "\" in data \"" + std::string(dataName) +
               "\"");
    return nullptr;
  }
  auto* arm = go->AddComponent<Armature>();
  // `data` is a raw pointer into the skeleton data, so the armature gets the shared owner along
  // with it.
  arm->Init(Shared(data->parent), data);
  return arm;
}

bool SkeletonFactory::ReplaceSkin(Armature* armature, const SkinData* skin, bool isOverride,
                                  const std::vector<std::string>& exclude) {
  if (!armature || !skin) {
    Log::Warning("Skeleton: ReplaceSkin without an armature or a skin");
    return false;
  }
  // A skin has no link back to its data, so the owner is found by comparing addresses. It stays
  // null for a skin that is not in the store.
  std::shared_ptr<SkeletonData> owner;
  for (auto& d : S().skeletons)
    for (auto& a : d->armatures)
      for (auto& s : a->skins)
        if (&s == skin) owner = d;
  armature->ReplaceSkin(owner, skin, isOverride, exclude);
  return true;
}

void SkeletonFactory::RemoveSkeletonData(std::string_view name) {
  // Gives up only the store's share: the data is freed now unless someone else still holds it.
  // Texture-atlas data of the same name stays.
  std::erase_if(S().skeletons, [&](const auto& d) { return d->name == name; });
}

void SkeletonFactory::Clear() {
  S().skeletons.clear();
  S().atlases.clear();
}

std::shared_ptr<SkeletonData> SkeletonFactory::Shared(const SkeletonData* data) {
  for (auto& d : S().skeletons)
    if (d.get() == data) return d;
  return nullptr;
}

}  // namespace engine
