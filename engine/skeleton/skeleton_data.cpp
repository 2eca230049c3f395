/*
 * Linear searches over loaded skeleton data, by name or by bone and slot index. The first match
 * wins when names repeat, and a miss gives nullptr, or -1 from the lookups that return an index.
 * The pointers returned lead into the data's own containers, so they hold only while those are
 * neither changed nor destroyed.
 */
#include "engine/skeleton/skeleton_data.h"

namespace engine {

namespace {
template <class T>
const T* FindByName(const std::vector<T>& items, const std::string& name) {
  for (const T& item : items)
    if (item.name == name) return &item;
  return nullptr;
}
// The result is a position in the vector, so it holds only while the order stays. -1 is also the
// parent value of a root bone.
template <class T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

const AttachmentData* SlotSkin::Find(const std::string& name) const { return FindByName(attachments, name); }

const SlotSkin* SkinData::Find(const std::string& slot) const {
  for (const SlotSkin& s : slots)
    if (s.slot == slot) return &s;
  return nullptr;
}

const BoneTimeline* AnimationData::FindBone(int bone) const {
  for (const BoneTimeline& t : bones)
    if (t.bone == bone) return &t;
  return nullptr;
}

const SlotTimeline* AnimationData::FindSlot(int slot) const {
  for (const SlotTimeline& t : slots)
    if (t.slot == slot) return &t;
  return nullptr;
}

const SkinData* ArmatureData::GetSkin(const std::string& name) const { return FindByName(skins, name); }
const AnimationData* ArmatureData::GetAnimation(const std::string& name) const {
  return FindByName(animations, name);
}
int ArmatureData::BoneIndex(const std::string& name) const { return IndexByName(bones, name); }
int ArmatureData::SlotIndex(const std::string& name) const { return IndexByName(slots, name); }

ArmatureData* SkeletonData::GetArmature(const std::string& name) const {
  for (const auto& a : armatures)
    if (a->name == name) return a.get();
  return nullptr;
}

}  // namespace engine
