/*
 * Poses a figure from its playing animation states and draws it as sprite quads. AdvanceTime first
 * lets the animation move and collect events, then calls Pose, and runs the listeners last, so
 * they see the new pose. Pose writes the bones' matrices and the slots' colours and attachment
 * names, which Draw and WorldBounds both read through ForEachQuad. Bones and slots hold bare
 * pointers into skeleton data that mOwner and mSkinOwners keep alive.
 */
#include "engine/skeleton/armature.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/time.h"

namespace engine {

namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// The value of a timeline at time t: held before the first key and after the last, eased between.
template <class K, class Get>
auto Sample(const std::vector<K>& keys, float t, Get get) {
  // The keys must not be empty; callers check that first. A single key is answered by these two
  // returns, so the search below has at least two keys to work with.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const K& a = keys[i];
  const K& b = keys[i + 1];
  float span = b.time - a.time;
  // The easing comes from the key that opens the segment. With keys at 0, 0.5 and 1 and t at 0.75,
  // the segment is the second one and the fraction before easing is 0.25 / 0.5 = 0.5.
  float f = span > 0 ? EaseEvaluate(a.ease, (t - a.time) / span) : 1;
  auto va = get(a), vb = get(b);
  return decltype(va)::Mix(va, vb, f);
}

// V2, F1 and C4 give Sample one static Mix to call, whatever kind of value a key holds.
struct V2 {
  float x, y;
  static V2 Mix(V2 a, V2 b, float f) { return {engine::Mix(a.x, b.x, f), engine::Mix(a.y, b.y, f)}; }
};
struct F1 {
  float v;
  static F1 Mix(F1 a, F1 b, float f) { return {engine::Mix(a.v, b.v, f)}; }
};
struct C4 {
  Color c;
  static C4 Mix(C4 a, C4 b, float f) {
    return {Color(engine::Mix(a.c.r, b.c.r, f), engine::Mix(a.c.g, b.c.g, f), engine::Mix(a.c.b, b.c.b, f),
                  engine::Mix(a.c.a, b.c.a, f))};
  }
};

// The animated part of a bone's placement: added to the setup (scale multiplies it).
struct Offset {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A part the timeline has no keys for keeps its neutral value, 0 or a scale of 1, and so leaves
// the setup unchanged.
Offset Sampled(const BoneTimeline& tl, float t) {
  Offset o;
  if (!tl.translate.empty()) {
    V2 v = Sample(tl.translate, t, [](const VectorKey& k) { return V2{k.x, k.y}; });
    o.x = v.x;
    o.y = v.y;
  }
  if (!tl.rotate.empty()) o.rotation = Sample(tl.rotate, t, [](const AngleKey& k) { return F1{k.angle}; }).v;
  if (!tl.scale.empty()) {
    V2 v = Sample(tl.scale, t, [](const VectorKey& k) { return V2{k.x, k.y}; });
    o.scaleX = v.x;
    o.scaleY = v.y;
  }
  return o;
}

// Distinct layers in ascending order, so that Pose blends higher layers over lower ones.
std::vector<int> LayersOf(const std::vector<std::shared_ptr<AnimationState>>& states) {
  std::vector<int> layers;
  for (const auto& s : states) layers.push_back(s->layer());
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  return layers;
}

}  // namespace

const AttachmentData* Slot::attachment() const {
  if (!skin || attachmentName.empty()) return nullptr;
  return skin->Find(attachmentName);
}

// The copied animation does not take over its source's owner, so Bind has to point it at this
// armature. Sharing the owners keeps the copied data and skin pointers valid.
Armature::Armature(const Armature& o)
    : ComponentOf(o),
      color(o.color),
      flipX(o.flipX),
      flipY(o.flipY),
      mOwner(o.mOwner),
      mSkinOwners(o.mSkinOwners),
      mData(o.mData),
      mBones(o.mBones),
      mSlots(o.mSlots),
      mAnimation(o.mAnimation) {
  // Bone and slot entries point into the shared data, so they copy as they are.
  mAnimation.Bind(this, mData);
}

// Can be called again to change the data: bones, slots, skins and states start afresh, while
// listeners stay. With null data the figure is left empty and AdvanceTime does nothing.
void Armature::Init(std::shared_ptr<const SkeletonData> owner, const ArmatureData* data) {
  mOwner = std::move(owner);
  mSkinOwners.clear();
  mData = data;
  mBones.clear();
  mSlots.clear();
  mAnimation = ArmatureAnimation();
  mAnimation.Bind(this, data);
  if (!data) return;
  for (const BoneData& b : data->bones) mBones.push_back({&b, b.setup, Affine2()});
  const SkinData* skin = data->defaultSkin();
  for (const SlotData& s : data->slots)
    mSlots.push_back({&s, skin ? skin->Find(s.name) : nullptr, s.attachment, s.color});
  // Gives the figure its setup pose at once. Play below does not pose, so the default animation
  // first shows after the next AdvanceTime.
  Pose();
  if (!data->defaultAnimation.empty()) mAnimation.Play(data->defaultAnimation);
}

Armature::ListenerId Armature::AddEventListener(const std::string& type, Listener listener) {
  ListenerId id = mNextListener++;
  mListeners.push_back({id, type, std::move(listener)});
  return id;
}

void Armature::RemoveEventListener(const std::string& type, ListenerId id) {
  std::erase_if(mListeners, [&](const ListenerEntry& e) { return e.id == id && e.type == type; });
}

bool Armature::HasEventListener(const std::string& type) const {
  return std::any_of(mListeners.begin(), mListeners.end(), [&](const ListenerEntry& e) { return e.type == type; });
}

void Armature::ReplaceSkin(std::shared_ptr<const SkeletonData> owner, const SkinData* skin, bool isOverride,
                           const std::vector<std::string>& exclude) {
  if (!skin) {
    Log::Warning("Armature " + gameObject()->name() + ": no skin to put on");
    return;
  }
  // Earlier owners are kept, because slots that this skin does not name may still point into an
  // older one.
  if (owner) mSkinOwners.push_back(std::move(owner));
  for (Slot& slot : mSlots) {
    if (std::find(exclude.begin(), exclude.end(), slot.name()) != exclude.end()) continue;
    if (const SlotSkin* s = skin->Find(slot.name()))
      slot.skin = s;
    else if (isOverride)
      slot.skin = nullptr;
  }
}

// The pointer leads into mBones and is valid only until the next Init. Pose overwrites local and
// world, so changes made to them last until the next advance.
Bone* Armature::GetBone(const std::string& name) {
  for (Bone& b : mBones)
    if (b.name() == name) return &b;
  return nullptr;
}

Slot* Armature::GetSlot(const std::string& name) {
  for (Slot& s : mSlots)
    if (s.name() == name) return &s;
  return nullptr;
}

void Armature::Update() { AdvanceTime(Time::deltaTime); }

void Armature::AdvanceTime(float dt) {
  if (!mData) return;
  std::vector<ArmatureEvent> events;
  mAnimation.Advance(dt, events);
  Pose();
  if (events.empty() || mListeners.empty()) return;
  auto life = this->life();
  for (const ArmatureEvent& e : events) {
    // A snapshot: listeners added or removed by a listener take effect with the next notification.
    auto listeners = mListeners;
    for (const ListenerEntry& l : listeners) {
      if (!life->alive) return;
      if (l.type == e.type) l.fn(e);
    }
  }
}

// Starts from the setup values every time, so nothing carries over from the last frame, and a slot
// colour or attachment name set from outside is replaced. Each layer is averaged by weight and
// then mixed over the result of the layers below it.
void Armature::Pose() {
  const auto& states = mAnimation.states();
  std::vector<Offset> offsets(mBones.size());
  std::vector<Color> colors;
  for (const Slot& s : mSlots) colors.push_back(s.data->color);
  std::vector<std::string> attachments;
  for (const Slot& s : mSlots) attachments.push_back(s.data->attachment);

  for (int layer : LayersOf(states)) {
    for (size_t b = 0; b < mBones.size(); ++b) {
      // The scales start at 0 here, not 1, because this is a weighted sum.
      Offset sum{0, 0, 0, 0, 0};
      float weight = 0;
      for (const auto& s : states) {
        float w = s->blendWeight();
        if (s->layer() != layer || w <= 0) continue;
        const BoneTimeline* tl = s->data().FindBone(static_cast<int>(b));
        // A state without a timeline for this bone adds no weight either, so it does not pull the
        // bone back towards the setup.
        if (!tl) continue;
        Offset o = Sampled(*tl, s->currentTime());
        sum.x += o.x * w;
        sum.y += o.y * w;
        sum.rotation += o.rotation * w;
        sum.scaleX += o.scaleX * w;
        sum.scaleY += o.scaleY * w;
        weight += w;
      }
      if (weight <= 0) continue;
      // Two states of weight 0.25 with x at 10 and 20 sum to 7.5; divided by 0.5 that is 15, and
      // mixing by 0.5 over 0 gives 7.5. From a total weight of 1 upwards the layer fully replaces
      // what lies below.
      float f = std::min(1.0f, weight);
      Offset& o = offsets[b];
      o.x = Mix(o.x, sum.x / weight, f);
      o.y = Mix(o.y, sum.y / weight, f);
      o.rotation = Mix(o.rotation, sum.rotation / weight, f);
      o.scaleX = Mix(o.scaleX, sum.scaleX / weight, f);
      o.scaleY = Mix(o.scaleY, sum.scaleY / weight, f);
    }
    for (size_t i = 0; i < mSlots.size(); ++i) {
      Color sum(0, 0, 0, 0);
      float weight = 0;
      for (const auto& s : states) {
        float w = s->blendWeight();
        if (s->layer() != layer || w <= 0) continue;
        const SlotTimeline* tl = s->data().FindSlot(static_cast<int>(i));
        if (!tl) continue;
        float t = s->currentTime();
        // Names cannot be blended: the last state in the list that has reached its first key wins,
        // however small its weight. Before that key the earlier name stands.
        if (!tl->attachment.empty() && t >= tl->attachment.front().time) {
          size_t k = 0;
          while (k + 1 < tl->attachment.size() && tl->attachment[k + 1].time <= t) ++k;
          // A key without a name empties the slot, as attachment() returns nullptr for "".
          attachments[i] = tl->attachment[k].name.value_or("");
        }
        if (tl->color.empty()) continue;
        Color c = Sample(tl->color, t, [](const ColorKey& k) { return C4{k.color}; }).c;
        sum = Color(sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w, sum.a + c.a * w);
        weight += w;
      }
      if (weight <= 0) continue;
      float f = std::min(1.0f, weight);
      Color& c = colors[i];
      c = Color(Mix(c.r, sum.r / weight, f), Mix(c.g, sum.g / weight, f), Mix(c.b, sum.b / weight, f),
                Mix(c.a, sum.a / weight, f));
    }
  }

  for (size_t b = 0; b < mBones.size(); ++b) {
    Bone& bone = mBones[b];
    const BoneTransform& setup = bone.data->setup;
    const Offset& o = offsets[b];
    bone.local = {setup.x + o.x, setup.y + o.y, setup.rotation + o.rotation, setup.scaleX * o.scaleX,
                  setup.scaleY * o.scaleY};
    Affine2 m = bone.local.Matrix();
    // The parent's world matrix is read in this same pass, so the data must list each parent
    // before its children.
    bone.world = bone.data->parent >= 0 ? mBones[bone.data->parent].world * m : m;
  }
  for (size_t i = 0; i < mSlots.size(); ++i) {
    mSlots[i].color = colors[i];
    mSlots[i].attachmentName = std::move(attachments[i]);
  }
}

Sprite* Armature::SpriteOf(const AttachmentData& a) {
  std::string atlas = a.atlas;
  if (atlas.empty())
    if (const TextureAtlasData* t = SkeletonFactory::GetTextureAtlasData(a.dataName)) atlas = t->atlas;
  if (!atlas.empty()) return SpriteAtlases::Get(atlas)->GetSprite(a.sprite);
  return SpriteAtlases::FindSprite(a.sprite);
}

Affine2 Armature::RootMatrix() const {
  // The flip mirrors the figure about its own origin, before the object's transform applies.
  return Affine2::TRS({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
}

template <class F>
void Armature::ForEachQuad(F&& f) const {
  Affine2 root = transform()->localToWorld() * RootMatrix();
  for (const Slot& slot : mSlots) {
    const AttachmentData* att = slot.attachment();
    if (!att) continue;
    Sprite* sprite = SpriteOf(*att);
    if (!sprite) continue;
    float w = sprite->width * att->scale, h = sprite->height * att->scale;
    // Places the sprite's pivot at the origin: a width of 100 at scale 2 with pivotX 0.5 spans
    // -100 to 100.
    Rect r(-sprite->pivotX * w, -sprite->pivotY * h, w, h);
    // Applied from right to left: the attachment's offset, the bone, the flip, then the object's
    // transform.
    f(root * mBones[slot.data->bone].world * att->offset.Matrix(), r, sprite, slot);
  }
}

void Armature::Draw(DrawContext& ctx) {
  ForEachQuad([&](const Affine2& m, const Rect& r, Sprite* sprite, const Slot& slot) {
    ctx.Quad(m, r, sprite, UvRect(), color * slot.color, 0);
  });
}

// Takes the box around all four corners of each quad, since bones may rotate them. It reflects the
// last Pose, and is an empty Rect when no slot shows a sprite.
Rect Armature::WorldBounds() const {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ForEachQuad([&](const Affine2& m, const Rect& r, Sprite*, const Slot&) {
    for (Vector2 p : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMin(), r.yMax()},
                      Vector2{r.xMax(), r.yMax()}}) {
      Vector2 q = m.Apply(p);
      // The first corner sets the box; starting from the zeros would stretch it to the world
      // origin.
      if (!any) {
        x0 = x1 = q.x;
        y0 = y1 = q.y;
        any = true;
      }
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
  });
  return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

}  // namespace engine
