// Arbitrary text through the skeleton and texture-atlas readers. Whatever they accept must be safe
// to play: every index points inside its lists, parents come before their children, keys and events
// are in time order from 0 on, counts and lengths are not negative. The first byte picks the loading
// scale and whether a data name is given; the rest is the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/skeleton/skeleton_parser.h"

namespace fuzz_skeleton {

using namespace engine;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

template <class K>
void CheckKeys(const std::vector<K>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    Check(keys[i].time >= 0);
    if (i > 0) Check(keys[i - 1].time <= keys[i].time);
  }
}

void CheckAnimation(const ArmatureData& a, const AnimationData& anim) {
  Check(anim.duration >= 0);
  Check(anim.playTimes >= 0);
  for (const BoneTimeline& t : anim.bones) {
    Check(t.bone >= 0 && t.bone < static_cast<int>(a.bones.size()));
    CheckKeys(t.translate);
    CheckKeys(t.rotate);
    CheckKeys(t.scale);
  }
  for (const SlotTimeline& t : anim.slots) {
    Check(t.slot >= 0 && t.slot < static_cast<int>(a.slots.size()));
    CheckKeys(t.attachment);
    CheckKeys(t.color);
  }
  CheckKeys(anim.events);
  Check(a.GetAnimation(anim.name) != nullptr);
}

void CheckArmature(const SkeletonData& data, const ArmatureData& a) {
  Check(a.parent == &data);
  Check(!a.bones.empty());
  for (size_t i = 0; i < a.bones.size(); ++i) {
    Check(a.bones[i].parent >= -1 && a.bones[i].parent < static_cast<int>(i));
    Check(a.BoneIndex(a.bones[i].name) >= 0);
  }
  for (const SlotData& s : a.slots) Check(s.bone >= 0 && s.bone < static_cast<int>(a.bones.size()));
  for (const SkinData& skin : a.skins)
    for (const SlotSkin& ss : skin.slots)
      for (const AttachmentData& att : ss.attachments) {
        Check(!att.sprite.empty());
        Check(att.dataName == data.name && att.scale == data.scale);
        Check(ss.Find(att.name) != nullptr);
      }
  for (const AnimationData& anim : a.animations) CheckAnimation(a, anim);
  Check(a.defaultAnimation.empty() || a.GetAnimation(a.defaultAnimation) != nullptr);
  Check(data.GetArmature(a.name) != nullptr);
}

}  // namespace fuzz_skeleton

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  static constexpr float kScales[] = {1.0f, 0.01f, 2.5f, 0.0f};
  const float scale = kScales[data[0] % 4];
  const std::string_view name = (data[0] & 4) ? "given" : "";
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  using fuzz_skeleton::Check;
  if (auto skeleton = engine::ParseSkeletonData(text, "fuzz", scale, name)) {
    Check(!skeleton->name.empty() && (name.empty() || skeleton->name == name));
    Check(skeleton->scale == scale);
    Check(!skeleton->armatures.empty());
    for (const auto& a : skeleton->armatures) fuzz_skeleton::CheckArmature(*skeleton, *a);
  }
  if (auto atlas = engine::ParseTextureAtlasData(text, "fuzz", scale, name)) {
    Check(!atlas->name.empty() && !atlas->atlas.empty());
    Check(name.empty() || atlas->name == name);
  }
  return 0;
}
