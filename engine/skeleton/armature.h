#pragma once
// A skeletal figure in the world: bones posed by its ArmatureAnimation, slots drawing atlas
// sprites in their order, through the same draw list as sprites (sorting layer and order,
// colour, flip). Built by SkeletonFactory::BuildArmature from loaded armature data.
//
//   auto* arm = SkeletonFactory::BuildArmature("Armature", "bird", go);
//   arm->animation().Play("fly");
//   arm->AddEventListener(ArmatureEvent::COMPLETE, [](const ArmatureEvent& e) { ... });
//
// A copy (Instantiate) keeps the data, the skin and the playing states; listeners belong to whoever
// added them and are not copied.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/world_renderer.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Sprite;

// A bone as posed now: its local placement (setup plus animation) and where that puts it.
struct Bone {
  const BoneData* data = nullptr;
  BoneTransform local;
  Affine2 world;  // in the armature's own space (before flip and the object's transform)
  const std::string& name() const { return data->name; }
};

struct Slot {
  const SlotData* data = nullptr;
  const SlotSkin* skin = nullptr;  // the attachments the current skin gives this slot
  std::string attachmentName;      // shown now ("" shows nothing)
  Color color = Color::white();
  const std::string& name() const { return data->name; }
  // The attachment shown now, from the current skin; nullptr when none.
  const AttachmentData* attachment() const;
};

class Armature : public ComponentOf<Armature, WorldRenderer> {
 public:
  using Listener = std::function<void(const ArmatureEvent&)>;
  using ListenerId = uint64_t;

  Color color = Color::white();
  bool flipX = false, flipY = false;

  Armature() = default;
  Armature(const Armature& o);

  // Sets the figure up from armature data (`owner` keeps it alive): setup pose, default skin, and
  // its default animation if it has one.
  void Init(std::shared_ptr<const SkeletonData> owner, const ArmatureData* data);
  const ArmatureData* armatureData() const { return mData; }

  ArmatureAnimation& animation() { return mAnimation; }
  const ArmatureAnimation& animation() const { return mAnimation; }

  ListenerId AddEventListener(const std::string& type, Listener listener);
  void RemoveEventListener(const std::string& type, ListenerId id);
  bool HasEventListener(const std::string& type) const;

  // Puts the skin's attachments on the slots it names. `owner` keeps the skin's data alive.
  // isOverride also empties the slots the skin does not name; `exclude` lists slots left alone.
  void ReplaceSkin(std::shared_ptr<const SkeletonData> owner, const SkinData* skin, bool isOverride = false,
                   const std::vector<std::string>& exclude = {});

  Bone* GetBone(const std::string& name);
  Slot* GetSlot(const std::string& name);
  const std::vector<Bone>& bones() const { return mBones; }
  const std::vector<Slot>& slots() const { return mSlots; }

  // Moves the animation by dt seconds (times the animation's timeScale), poses the bones and
  // sends the notifications. The frame loop calls it from Update with the frame time.
  void AdvanceTime(float dt);

  void Update() override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;

  // The sprite an attachment draws: its atlas, else the one its data's texture-atlas file names,
  // else the sprite of that bare name.
  static Sprite* SpriteOf(const AttachmentData& attachment);

 private:
  struct ListenerEntry {
    ListenerId id;
    std::string type;
    Listener fn;
  };
  void Pose();
  Affine2 RootMatrix() const;
  template <class F>
  void ForEachQuad(F&& f) const;

  std::shared_ptr<const SkeletonData> mOwner;
  std::vector<std::shared_ptr<const SkeletonData>> mSkinOwners;
  const ArmatureData* mData = nullptr;
  std::vector<Bone> mBones;
  std::vector<Slot> mSlots;
  ArmatureAnimation mAnimation;
  std::vector<ListenerEntry> mListeners;
  ListenerId mNextListener = 1;
};

}  // namespace engine
