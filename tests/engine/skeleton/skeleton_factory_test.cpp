// Loading skeleton and texture-atlas files: the shipped ones, and files with faults that must be
// logged and survived.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/skeleton/skeleton_parser.h"
#include "engine/testing.h"

using namespace engine;

namespace {

// The factory keeps loaded data in static state that outlives a test, so it is cleared on both
// sides: a skeleton left over from another test would answer a lookup by name here. The world is a
// member, so it exists before SetUp and still exists while TearDown clears.
struct SkeletonFactoryTest : ::testing::Test {
  TestWorld world;
  void SetUp() override { SkeletonFactory::Clear(); }
  void TearDown() override { SkeletonFactory::Clear(); }
};

TEST_F(SkeletonFactoryTest, LoadsTheShippedFiguresByResourcePath) {
  LogCapture log;
  // boy1 has to load first: the lookup by armature name alone, further down, expects the first
  // data loaded.
  for (int n = 1; n <= 8; ++n) {
    std::string name = "boy" + std::to_string(n);
    SkeletonData* ske = SkeletonFactory::LoadSkeletonData("DGSkin/" + name + "_ske", "", 0.01f);
    ASSERT_TRUE(ske) << name;
    EXPECT_EQ(ske->name, name);
    const TextureAtlasData* tex = SkeletonFactory::LoadTextureAtlasData("DGSkin/" + name + "_tex", "", 1);
    ASSERT_TRUE(tex) << name;
    EXPECT_EQ(tex->atlas, name);
    // All eight figures call their armature "Armature", so the data name in the second argument is
    // what tells them apart.
    ArmatureData* arm = SkeletonFactory::GetArmatureData("Armature", name);
    ASSERT_TRUE(arm) << name;
    for (const char* anim : {"idle", "idle2", "wave", "cheer"}) EXPECT_TRUE(arm->GetAnimation(anim)) << anim;
    EXPECT_EQ(arm->GetAnimation("idle")->playTimes, 0);
    EXPECT_EQ(arm->GetAnimation("wave")->playTimes, 1);
    // Every attachment of every outfit finds its picture.
    for (const SlotSkin& s : arm->defaultSkin()->slots)
      for (const AttachmentData& a : s.attachments) EXPECT_TRUE(Armature::SpriteOf(a)) << a.sprite;
    // Lengths take the scale: the neck is 152.04 px above the feet.
    EXPECT_NEAR(arm->bones[arm->BoneIndex("torso")].setup.y + arm->bones[arm->BoneIndex("head")].setup.y, 1.5204f,
                1e-5);
  }
  for (const char* name : {"bird", "pest"}) {
    ASSERT_TRUE(SkeletonFactory::LoadSkeletonData(std::string("skel/") + name + "_ske", "", 0.01f)) << name;
    ArmatureData* arm = SkeletonFactory::GetArmatureData("Armature", name);
    ASSERT_TRUE(arm);
    EXPECT_TRUE(arm->GetAnimation("fly"));
    EXPECT_TRUE(arm->GetAnimation("idle"));
    for (const SlotSkin& s : arm->defaultSkin()->slots)
      for (const AttachmentData& a : s.attachments) EXPECT_TRUE(Armature::SpriteOf(a)) << a.sprite;
  }
  // One capture spans both loops, so a single warning from any of the ten skeletons or the eight
  // atlases fails the test here.
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  // By armature name alone, the first data that has one.
  EXPECT_EQ(SkeletonFactory::GetArmatureData("Armature")->parent->name, "boy1");
  // The loop stops at boy8. A data name that is not loaded gives null and does not fall back to
  // the first "Armature".
  EXPECT_FALSE(SkeletonFactory::GetArmatureData("Armature", "boy9"));
}

TEST_F(SkeletonFactoryTest, LoadingTwiceKeepsTheFirstData) {
  SkeletonData* a = SkeletonFactory::LoadSkeletonData("skel/bird_ske", "", 0.01f);
  SkeletonData* b = SkeletonFactory::LoadSkeletonData("skel/bird_ske", "", 0.01f);
  // This call asks for scale 1 where the first used 0.01, yet it must return the same pointer:
  // once a name is taken, another scale does not make a second data.
  SkeletonData* c = SkeletonFactory::LoadSkeletonData("skel/bird_ske", "bird", 1);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  // Under another name it is a second data.
  SkeletonData* d = SkeletonFactory::LoadSkeletonData("skel/bird_ske", "bird2", 1);
  ASSERT_TRUE(d);
  EXPECT_NE(a, d);
  // Attachments carry the name the data was loaded under, bird2 here, although the file is the
  // same one that gave bird.
  EXPECT_EQ(d->armatures[0]->skins[0].slots[0].attachments[0].dataName, "bird2");
}

// One row of the table below. A text goes to the parser and a null text to the loader; the logged
// string need only be a part of some message.
struct BadFile {
  const char* what;
  const char* text;  // nullptr: load a path that does not exist
  const char* logged;
};

TEST_F(SkeletonFactoryTest, BadFilesAreLoggedAndGiveNothing) {
  // Each row gets a little further than the one before: no file, broken JSON, JSON that is not an
  // object, then objects lacking one required part. The row without a name also has an empty
  // armature list, but the name is what gets reported.
  const BadFile cases[] = {
      {"missing file", nullptr, "Skeleton file not found: skel/nothing_ske"},
      {"not JSON", "{\"name\": \"x\", ", "Skeleton bad: not a JSON object"},
      {"a list", "[1, 2]", "Skeleton bad: not a JSON object"},
      {"no name", R"({"armatures": []})", "Skeleton bad: no \"name\""},
      {"no armatures", R"({"name": "x"})", "Skeleton bad: no \"armatures\" list"},
      {"armature without bones", R"({"name": "x", "armatures": [{"name": "A"}]})",
       "Skeleton bad: no usable armature"},
  };
  for (const BadFile& c : cases) {
    // A fresh capture for each row, so a message from an earlier row cannot satisfy this one.
    LogCapture log;
    SkeletonData* data = c.text ? SkeletonFactory::ParseSkeletonData(c.text, "bad")
                                : SkeletonFactory::LoadSkeletonData("skel/nothing_ske");
    EXPECT_FALSE(data) << c.what;
    EXPECT_TRUE(log.ContainsPart(c.logged)) << c.what;
  }
  LogCapture log;
  EXPECT_FALSE(SkeletonFactory::LoadSkeletonData("../secrets"));
  EXPECT_FALSE(SkeletonFactory::LoadTextureAtlasData("skel/nothing_tex"));
  // This atlas has a name but no "atlas" entry. One missing part is enough for null, and the
  // message tells of both required entries.
  EXPECT_FALSE(SkeletonFactory::ParseTextureAtlasData(R"({"name": "x"})", "tex"));
  EXPECT_TRUE(log.ContainsPart("names its data (\"name\") and its atlas (\"atlas\")"));
  // A failed build returns null and must leave the object it was given without an Armature, so no
  // half-built component stays on it.
  EXPECT_FALSE(SkeletonFactory::BuildArmature("Armature", "x", GameObject::Create("a")));
  EXPECT_FALSE(GameObject::Find("a")->GetComponent<Armature>());
}

TEST_F(SkeletonFactoryTest, BadEntriesAreSkippedAndTheRestLoads) {
  // Bone b has an unknown parent and a text for x; slot s hangs on a missing bone and slot t has a
  // colour that is too short; the animation has tracks for the missing bone and for s, and an ease
  // that does not exist.
  const char* text = R"({"name": "x", "armatures": [{"name": "A",
    "bones": [{"name": "root"}, {"name": "b", "parent": "nobody", "x": "far"}],
    "slots": [{"name": "s", "bone": "ghost"}, {"name": "t", "bone": "b", "attachment": "p", "color": [2]}],
    "animations": [{"name": "go", "bones": {"ghost": {}, "b": {"rotate": [{"time": 2, "angle": 5, "ease": "Wobbly"}]}},
                    "slots": {"s": {}}}],
    "defaultAnimation": "missing"}]})";
  LogCapture log;
  SkeletonData* data = SkeletonFactory::ParseSkeletonData(text, "partly");
  ASSERT_TRUE(data);
  const ArmatureData& a = *data->armatures[0];
  // The unknown parent costs b its link, not its place: it stays with parent -1, so slot t can
  // still hang on it.
  EXPECT_EQ(a.bones[1].parent, -1);
  EXPECT_EQ(a.bones[1].setup.x, 0);
  ASSERT_EQ(a.slots.size(), 1u);
  EXPECT_EQ(a.slots[0].name, "t");
  ASSERT_EQ(a.animations.size(), 1u);
  // The animation named tracks for ghost and b. Only b's is kept, so index 0 on the next line is
  // b.
  EXPECT_EQ(a.animations[0].bones.size(), 1u);
  EXPECT_EQ(a.animations[0].bones[0].rotate[0].ease, Ease::Linear);
  EXPECT_FLOAT_EQ(a.animations[0].duration, 2);  // no duration: the last key's time
  EXPECT_TRUE(a.defaultAnimation.empty());
  // All eight messages come from one parse. The one about slot s is a consequence: the file does
  // define s, but it was dropped for its bone, so the animation's track for it finds nothing.
  for (const char* part : {"parent \"nobody\" is not an earlier bone", "\"x\" is not a number",
                           "no bone \"ghost\"; slot skipped", "a colour is", "bone ghost: no such bone",
                           "slot s: no such slot", "unknown ease \"Wobbly\"", "no default animation \"missing\""})
    EXPECT_TRUE(log.ContainsPart(part)) << part;
  // An armature of it still builds and draws nothing it does not have.
  Armature* arm = SkeletonFactory::BuildArmature("A", "x", GameObject::Create("b"));
  ASSERT_TRUE(arm);
  // Slot t asks for attachment "p", but the text defines no skins, so the slot stays empty and the
  // bounds have no width.
  EXPECT_FALSE(arm->GetSlot("t")->attachment());
  EXPECT_EQ(arm->WorldBounds().width, 0);
}

// A slot shows nothing for an empty attachment name, so an attachment named "" can never be drawn
// and, without a "sprite", names no picture; it is skipped and its neighbours load.
TEST(SkeletonParser, AnAttachmentWithoutANameIsSkipped) {
  const char* text = R"({"name": "x", "armatures": [{"name": "A", "bones": [{"name": "r"}],
    "slots": [{"name": "s", "bone": "r", "attachment": "p"}],
    "skins": [{"name": "default", "slots": {"s": {"": {"x": 1}, "p": {}}}}]}]})";
  LogCapture log;
  // This calls the free parser rather than the factory, so the test does without the fixture that
  // clears the factory.
  auto data = ParseSkeletonData(text, "nameless", 1);
  ASSERT_TRUE(data);
  // at() throws when the skin or slot is missing, which fails the test instead of reading past the
  // end of a list.
  const SlotSkin& slot = data->armatures[0]->skins.at(0).slots.at(0);
  ASSERT_EQ(slot.attachments.size(), 1u);
  EXPECT_EQ(slot.attachments[0].name, "p");
  // "p" is written as an empty object, so its picture name falls back to its own name.
  EXPECT_EQ(slot.attachments[0].sprite, "p");
  EXPECT_TRUE(log.ContainsPart("skin default slot s: an attachment without a name; skipped"));
}

// A repeat count beyond int's range (1e300 reads as an infinite float) has no int value of its own.
TEST(SkeletonParser, RepeatCountsAreClampedToAnInt) {
  // The values are strings so that they reach the JSON exactly as written. Fractions are cut (2.7
  // gives 2), negatives become 0, and 3e9, above 2147483647, becomes INT32_MAX. Casting such a
  // float straight to int would be undefined in C++, so the clamp has to come before the cast.
  const std::pair<const char*, int> cases[] = {{"2", 2},          {"2.7", 2},          {"0", 0},
                                               {"-3", 0},         {"-3e9", 0},         {"3e9", INT32_MAX},
                                               {"1e300", INT32_MAX}, {"-1e300", 0}};
  for (const auto& [value, expected] : cases) {
    const std::string text = std::string(R"({"name": "x", "armatures": [{"name": "A", "bones": [{"name": "r"}],)") +
                             R"("animations": [{"name": "m", "playTimes": )" + value + "}]}]}";
    auto data = ParseSkeletonData(text, "times", 1);
    ASSERT_TRUE(data) << value;
    EXPECT_EQ(data->armatures[0]->animations[0].playTimes, expected) << value;
  }
}

TEST(EaseFromName, ReadsEveryNameTheEaseTableWrites) {
  // The walk needs the enumerators to be consecutive, with Unset first and InOutBounce last; an
  // ease added after InOutBounce would not be covered.
  for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutBounce); ++i)
    EXPECT_EQ(EaseFromName(EaseName(static_cast<Ease>(i))), static_cast<Ease>(i));
  // Upper and lower case count: the all-lower-case spelling is not accepted.
  EXPECT_FALSE(EaseFromName("inoutsine"));
}

}  // namespace
