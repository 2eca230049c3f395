#pragma once
// What a skeleton file holds once loaded: armatures of bones, slots and skins, and their named
// animations. Shared, read-only data; Armature components keep the poses. Lengths are already
// multiplied by the scale the file was loaded with (docs/skeleton-format.md).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"

namespace engine {

// A bone's placement in its parent: position, turn in degrees (counter-clockwise, y up), scale.
struct BoneTransform {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine2 Matrix() const { return Affine2::TRS({x, y}, rotation, {scaleX, scaleY}); }
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into ArmatureData::bones; parents come before their children
  BoneTransform setup;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // the attachment shown at setup; empty shows nothing
  Color color = Color::white();
};

// A picture hung on a slot's bone: an atlas sprite with its own offset.
struct AttachmentData {
  std::string name;
  std::string sprite;
  // The atlas folder; empty takes the one the texture-atlas file of `dataName` names, and
  // failing that the sprite is looked up by its bare name.
  std::string atlas;
  std::string dataName;
  float scale = 1;  // the loading scale of its file: the sprite's pixels are multiplied by it
  BoneTransform offset;
};

struct SlotSkin {
  std::string slot;
  std::vector<AttachmentData> attachments;
  const AttachmentData* Find(const std::string& name) const;
};

struct SkinData {
  std::string name;
  std::vector<SlotSkin> slots;
  const SlotSkin* Find(const std::string& slot) const;
};

// One key of a timeline: its time in seconds and the curve to the next key.
struct TimelineKey {
  float time = 0;
  Ease ease = Ease::Linear;
};
struct VectorKey : TimelineKey {
  float x = 0, y = 0;
};
struct AngleKey : TimelineKey {
  float angle = 0;
};
struct ColorKey : TimelineKey {
  Color color = Color::white();
};
struct AttachmentKey : TimelineKey {  // a switch: holds until the next key
  std::optional<std::string> name;    // nullopt hides the slot
};

// Offsets from the setup pose: translate adds, rotate adds degrees, scale multiplies.
struct BoneTimeline {
  int bone = 0;
  std::vector<VectorKey> translate;
  std::vector<AngleKey> rotate;
  std::vector<VectorKey> scale;
};

// Replaces the slot's setup attachment and colour while the animation has keys for them.
struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct FrameEventData {
  float time = 0;
  std::string name;
};

struct AnimationData {
  std::string name;
  float duration = 0;  // seconds of one loop
  int playTimes = 1;   // the default repeat count; 0 loops forever
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<FrameEventData> events;
  const BoneTimeline* FindBone(int bone) const;
  const SlotTimeline* FindSlot(int slot) const;
};

struct SkeletonData;

struct ArmatureData {
  std::string name;
  const SkeletonData* parent = nullptr;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in drawing order, back first
  std::vector<SkinData> skins;
  std::vector<AnimationData> animations;
  std::string defaultAnimation;  // played when an armature is built; empty plays nothing

  const SkinData* defaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
  const SkinData* GetSkin(const std::string& name) const;
  const AnimationData* GetAnimation(const std::string& name) const;
  int BoneIndex(const std::string& name) const;
  int SlotIndex(const std::string& name) const;
};

struct SkeletonData {
  std::string name;
  float scale = 1;
  std::vector<std::unique_ptr<ArmatureData>> armatures;
  ArmatureData* GetArmature(const std::string& name) const;
};

// The texture-atlas file of a skeleton: which atlas folder its attachments come from.
struct TextureAtlasData {
  std::string name;
  std::string atlas;
  float scale = 1;
};

}  // namespace engine
