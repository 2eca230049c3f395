/*
 * Turns the JSON text of skeleton and texture-atlas files into the engine's data structures.
 * ParseObject checks that the text is a JSON object, then a Reader, carrying the file name, scale
 * and default atlas, walks it from armatures down to single keys. Names are resolved to indices on
 * the way, so bones are read before slots, and both before skins and animations. Small mistakes
 * are logged and replaced by a default or skipped, while a file without a name or a usable
 * armature gives no data at all.
 */
#include "engine/skeleton/skeleton_parser.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Carries the file name and the scale through the reading, so every complaint says where it is.
struct Reader {
  // These are filled in before the first armature is read: attachments copy the scale, data name
  // and default atlas as they are built.
  std::string source;
  float scale = 1;
  std::string dataName;
  std::string defaultAtlas;

  void Warn(const std::string& what) const { Log::Warning("Skeleton " + source + ": " + what); }

  // Missing and null values take the fallback silently; a value of another type takes it with a
  // warning that names the place.
  float Number(const Json& obj, const char* key, float fallback, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number()) {
      Warn(where + ": \"" + key + "\" is not a number");
      return fallback;
    }
    return it->get<float>();
  }
  // An empty result can mean missing, null, the wrong type or really empty; callers treat all four
  // alike.
  std::string Text(const Json& obj, const char* key, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return "";
    if (!it->is_string()) {
      Warn(where + ": \"" + key + "\" is not a text");
      return "";
    }
    return it->get<std::string>();
  }
  Color ColorOf(const Json& value, const std::string& where) const {
    Color c = Color::white();
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
      Warn(where + ": a colour is [r, g, b] or [r, g, b, a] from 0 to 1");
      return c;
    }
    // Channels that are not numbers stay at 1, and a list of three leaves alpha at 1: [1, 0, 0] is
    // opaque red.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i)
      if (value[i].is_number()) ch[i] = value[i].get<float>();
    return Color(ch[0], ch[1], ch[2], ch[3]);
  }
  // Only lengths take the loading scale: with 0.01, an x of 150 becomes 1.5, while degrees and
  // scale factors stay as written. A missing scale factor is 1, so that leaving it out changes
  // nothing.
  BoneTransform Placement(const Json& obj, const std::string& where) const {
    BoneTransform t;
    t.x = Number(obj, "x", 0, where) * scale;
    t.y = Number(obj, "y", 0, where) * scale;
    t.rotation = Number(obj, "rotation", 0, where);
    t.scaleX = Number(obj, "scaleX", 1, where);
    t.scaleY = Number(obj, "scaleY", 1, where);
    return t;
  }
  void Key(const Json& obj, TimelineKey& key, const std::string& where) const {
    // A time before the start is moved to 0. An unknown ease is only a warning, and the key keeps
    // its Linear default.
    key.time = std::max(0.0f, Number(obj, "time", 0, where));
    std::string ease = Text(obj, "ease", where);
    if (ease.empty()) return;
    if (auto e = EaseFromName(ease))
      key.ease = *e;
    else
      Warn(where + ": unknown ease \"" + ease + "\", keeping Linear");
  }

  // Reads one timeline of any key type: Key fills the time and ease they share, and `fill` adds
  // the values particular to K. Entries that are not objects are dropped without a warning.
  template <class K, class Fill>
  std::vector<K> Keys(const Json& arr, const std::string& where, Fill fill) const {
    std::vector<K> keys;
    if (!arr.is_array()) {
      Warn(where + " is not a list of keys");
      return keys;
    }
    for (const Json& k : arr) {
      if (!k.is_object()) continue;
      K key;
      Key(k, key, where);
      fill(k, key);
      keys.push_back(std::move(key));
    }
    // Files may list keys in any order, but the result runs by time. The stable sort leaves keys
    // of equal time in file order.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
    return keys;
  }

  void Bones(const Json& arr, ArmatureData& a) const {
    for (const Json& b : arr) {
      if (!b.is_object()) continue;
      BoneData bone;
      bone.name = Text(b, "name", "bone");
      std::string where = a.name + " bone " + bone.name;
      std::string parent = Text(b, "parent", where);
      if (!parent.empty()) {
        // Only bones already read can be found, so a bone that names itself or a later one becomes
        // a root. This keeps each parent index below its child's and rules out cycles.
        bone.parent = a.BoneIndex(parent);
        if (bone.parent < 0) Warn(where + ": parent \"" + parent + "\" is not an earlier bone; made a root");
      }
      bone.setup = Placement(b, where);
      a.bones.push_back(std::move(bone));
    }
  }

  void Slots(const Json& arr, ArmatureData& a) const {
    for (const Json& s : arr) {
      if (!s.is_object()) continue;
      SlotData slot;
      slot.name = Text(s, "name", "slot");
      std::string where = a.name + " slot " + slot.name;
      std::string bone = Text(s, "bone", where);
      slot.bone = a.BoneIndex(bone);
      // A slot must have a bone to hang on, so this one is left out. Later slots move up one
      // index, which is harmless because timelines look slots up by name after this list is
      // complete.
      if (slot.bone < 0) {
        Warn(where + ": no bone \"" + bone + "\"; slot skipped");
        continue;
      }
      slot.attachment = Text(s, "attachment", where);
      if (auto it = s.find("color"); it != s.end()) slot.color = ColorOf(*it, where);
      a.slots.push_back(std::move(slot));
    }
  }

  void Skins(const Json& arr, ArmatureData& a) const {
    for (const Json& k : arr) {
      if (!k.is_object()) continue;
      SkinData skin;
      skin.name = Text(k, "name", "skin");
      auto slots = k.find("slots");
      if (slots != k.end() && slots->is_object()) {
        // The JSON library keeps object members sorted by key, so slots and attachments come out
        // in name order rather than file order.
        for (auto& [slotName, atts] : slots->items()) {
          std::string where = a.name + " skin " + skin.name + " slot " + slotName;
          // Only a warning: the entry is still read and stays in the skin under its name.
          if (a.SlotIndex(slotName) < 0) Warn(where + ": no such slot");
          if (!atts.is_object()) continue;
          SlotSkin ss;
          ss.slot = slotName;
          for (auto& [attName, att] : atts.items()) {
            if (!att.is_object()) continue;
            // A slot shows its attachment by name and an empty name hides it, so an attachment
            // named "" is never drawn; with no sprite it would name no picture either.
            if (attName.empty()) {
              Warn(where + ": an attachment without a name; skipped");
              continue;
            }
            AttachmentData d;
            d.name = attName;
            d.sprite = Text(att, "sprite", where);
            if (d.sprite.empty()) d.sprite = attName;
            d.atlas = Text(att, "atlas", where);
            // The attachment's own atlas wins over the file's. If both are empty it stays empty,
            // and the data name stored below allows a later lookup through the texture-atlas file.
            if (d.atlas.empty()) d.atlas = defaultAtlas;
            d.dataName = dataName;
            d.scale = scale;
            d.offset = Placement(att, where);
            ss.attachments.push_back(std::move(d));
          }
          skin.slots.push_back(std::move(ss));
        }
      }
      a.skins.push_back(std::move(skin));
    }
  }

  void BoneTimelines(const Json& obj, const ArmatureData& a, AnimationData& anim) const {
    for (auto& [boneName, tl] : obj.items()) {
      std::string where = a.name + " animation " + anim.name + " bone " + boneName;
      BoneTimeline t;
      t.bone = a.BoneIndex(boneName);
      if (t.bone < 0 || !tl.is_object()) {
        Warn(where + ": no such bone; timeline skipped");
        continue;
      }
      if (auto it = tl.find("translate"); it != tl.end())
        t.translate = Keys<VectorKey>(*it, where + " translate", [&](const Json& k, VectorKey& v) {
          // Movement is a length and takes the loading scale, just as the setup position does; a
          // missing axis means no offset.
          v.x = Number(k, "x", 0, where) * scale;
          v.y = Number(k, "y", 0, where) * scale;
        });
      if (auto it = tl.find("rotate"); it != tl.end())
        t.rotate = Keys<AngleKey>(*it, where + " rotate",
                                  [&](const Json& k, AngleKey& v) { v.angle = Number(k, "angle", 0, where); });
      if (auto it = tl.find("scale"); it != tl.end())
        t.scale = Keys<VectorKey>(*it, where + " scale", [&](const Json& k, VectorKey& v) {
          // These values multiply the setup scale, so a missing axis is 1, and the loading scale
          // does not apply.
          v.x = Number(k, "x", 1, where);
          v.y = Number(k, "y", 1, where);
        });
      anim.bones.push_back(std::move(t));
    }
  }

  void SlotTimelines(const Json& obj, const ArmatureData& a, AnimationData& anim) const {
    for (auto& [slotName, tl] : obj.items()) {
      std::string where = a.name + " animation " + anim.name + " slot " + slotName;
      SlotTimeline t;
      t.slot = a.SlotIndex(slotName);
      if (t.slot < 0 || !tl.is_object()) {
        Warn(where + ": no such slot; timeline skipped");
        continue;
      }
      if (auto it = tl.find("attachment"); it != tl.end())
        t.attachment = Keys<AttachmentKey>(*it, where + " attachment", [&](const Json& k, AttachmentKey& v) {
          // A key whose name is missing, null or not a text leaves the optional empty, which hides
          // the slot from that time on.
          auto n = k.find("name");
          if (n != k.end() && n->is_string()) v.name = n->get<std::string>();
        });
      if (auto it = tl.find("color"); it != tl.end())
        t.color = Keys<ColorKey>(*it, where + " color", [&](const Json& k, ColorKey& v) {
          if (auto c = k.find("color"); c != k.end()) v.color = ColorOf(*c, where);
        });
      anim.slots.push_back(std::move(t));
    }
  }

  void Animations(const Json& arr, ArmatureData& a) const {
    for (const Json& m : arr) {
      if (!m.is_object()) continue;
      AnimationData anim;
      anim.name = Text(m, "name", "animation");
      std::string where = a.name + " animation " + anim.name;
      // Clamped before the conversion: a float beyond int's range (1e300 reads as inf) has no int value.
      const float playTimes = Number(m, "playTimes", 1, where);
      // Written as !(x > 0) so that NaN lands here too, along with zero and negatives, and loops
      // forever. Other fractions are cut: 2.7 plays twice, and 0.5 becomes 0, which also loops.
      anim.playTimes = !(playTimes > 0)            ? 0
                       : playTimes >= 2147483648.0f ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(playTimes);
      if (auto it = m.find("bones"); it != m.end() && it->is_object()) BoneTimelines(*it, a, anim);
      if (auto it = m.find("slots"); it != m.end() && it->is_object()) SlotTimelines(*it, a, anim);
      if (auto it = m.find("events"); it != m.end() && it->is_array())
        for (const Json& e : *it)
          if (e.is_object())
            anim.events.push_back({std::max(0.0f, Number(e, "time", 0, where)), Text(e, "name", where)});
      // Events are put in time order like the keys, and those at the same time keep their file
      // order.
      std::stable_sort(anim.events.begin(), anim.events.end(),
                       [](const FrameEventData& x, const FrameEventData& y) { return x.time < y.time; });
      // The latest key of any timeline stands in for a missing duration: keys ending at 0.8 and
      // 1.2 give 1.2 seconds. Event times are not counted, and a duration in the file wins even if
      // it is shorter.
      float last = 0;
      for (const auto& t : anim.bones) {
        for (const auto& k : t.translate) last = std::max(last, k.time);
        for (const auto& k : t.rotate) last = std::max(last, k.time);
        for (const auto& k : t.scale) last = std::max(last, k.time);
      }
      for (const auto& t : anim.slots) {
        for (const auto& k : t.attachment) last = std::max(last, k.time);
        for (const auto& k : t.color) last = std::max(last, k.time);
      }
      anim.duration = std::max(0.0f, Number(m, "duration", last, where));
      a.animations.push_back(std::move(anim));
    }
  }

  std::unique_ptr<ArmatureData> Armature(const Json& obj) const {
    auto a = std::make_unique<ArmatureData>();
    a->name = Text(obj, "name", "armature");
    // The order matters: slots look up bones, skins look up slots, and animations look up both.
    if (auto it = obj.find("bones"); it != obj.end() && it->is_array()) Bones(*it, *a);
    if (a->bones.empty()) {
      Warn("armature " + a->name + " has no bones; skipped");
      return nullptr;
    }
    if (auto it = obj.find("slots"); it != obj.end() && it->is_array()) Slots(*it, *a);
    if (auto it = obj.find("skins"); it != obj.end() && it->is_array()) Skins(*it, *a);
    if (auto it = obj.find("animations"); it != obj.end() && it->is_array()) Animations(*it, *a);
    a->defaultAnimation = Text(obj, "defaultAnimation", "armature " + a->name);
    // Checked last, once the animations are read. An unknown name is cleared, so that a default
    // left in the data always names an existing animation.
    if (!a->defaultAnimation.empty() && !a->GetAnimation(a->defaultAnimation)) {
      Warn("armature " + a->name + ": no default animation \"" + a->defaultAnimation + "\"");
      a->defaultAnimation.clear();
    }
    return a;
  }
};

std::optional<Json> ParseObject(std::string_view text, std::string_view source) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which is
  // logged here like any other unusable document.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Skeleton " + std::string(source) + ": not a JSON object");
    return std::nullopt;
  }
  return doc;
}

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
  // Tries each value in turn against EaseName, so it relies on the enum running without gaps from
  // Unset to InOutBounce. A new ease placed after InOutBounce would not be found until this bound
  // moves.
  for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutBounce); ++i)
    if (name == EaseName(static_cast<Ease>(i))) return static_cast<Ease>(i);
  return std::nullopt;
}

std::unique_ptr<SkeletonData> ParseSkeletonData(std::string_view text, std::string_view source, float scale,
                                                std::string_view name) {
  auto doc = ParseObject(text, source);
  if (!doc) return nullptr;
  Reader r;
  r.source = std::string(source);
  r.scale = scale;
  auto data = std::make_unique<SkeletonData>();
  data->scale = scale;
  // A name given by the caller wins over the one in the file, which is then not read.
  data->name = name.empty() ? r.Text(*doc, "name", "file") : std::string(name);
  if (data->name.empty()) {
    Log::Error("Skeleton " + r.source + ": no \"name\"");
    return nullptr;
  }
  r.dataName = data->name;
  r.defaultAtlas = r.Text(*doc, "atlas", "file");
  auto arms = doc->find("armatures");
  if (arms == doc->end() || !arms->is_array()) {
    Log::Error("Skeleton " + r.source + ": no \"armatures\" list");
    return nullptr;
  }
  for (const Json& a : *arms) {
    if (!a.is_object()) continue;
    if (auto arm = r.Armature(a)) {
      // The pointer stays good after the return: the data lives on the heap, and moving the
      // unique_ptr does not move it. Each armature is owned by the data it points back to.
      arm->parent = data.get();
      data->armatures.push_back(std::move(arm));
    }
  }
  // Armatures without bones were skipped above, so a list can be present and still leave nothing
  // to build from.
  if (data->armatures.empty()) {
    Log::Error("Skeleton " + r.source + ": no usable armature");
    return nullptr;
  }
  return data;
}

std::optional<TextureAtlasData> ParseTextureAtlasData(std::string_view text, std::string_view source, float scale,
                                                      std::string_view name) {
  auto doc = ParseObject(text, source);
  if (!doc) return std::nullopt;
  Reader r;
  r.source = std::string(source);
  TextureAtlasData t;
  // The scale is only passed on in the result; nothing read here is multiplied by it.
  t.scale = scale;
  t.name = name.empty() ? r.Text(*doc, "name", "file") : std::string(name);
  t.atlas = r.Text(*doc, "atlas", "file");
  // Both are required, since the result exists to link a data name to an atlas folder.
  if (t.name.empty() || t.atlas.empty()) {
    Log::Error("Skeleton " + r.source + ": a texture-atlas file names its data (\"name\") and its atlas (\"atlas\")");
    return std::nullopt;
  }
  return t;
}

}  // namespace engine
