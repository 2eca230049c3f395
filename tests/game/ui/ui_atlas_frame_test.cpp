// Atlas frames for UI images and for world sprites: one table of cases runs over both kinds, then
// the UI kind's resizing.
#include "game/ui/ui_atlas_frame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/testing.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/bhv_atlas_frame.h"

namespace {
using engine::GameObject;
using engine::Sprite;
using engine::SpriteAtlas;

// An empty picture with nothing but a size, which is what the resizing tests read back.
std::string Svg(int w, int h) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}"></svg>)", w, h);
}

// The picture component each kind of frame drives.
template <class Frame>
struct Kind;
template <>
struct Kind<UIAtlasFrame> {
  using Picture = engine::Image;
};
template <>
struct Kind<BhvAtlasFrame> {
  using Picture = engine::SpriteRenderer;
};

// Runs the same tests over both kinds of frame; Kind supplies the picture component, so a test
// body never names it.
template <class Frame>
class AtlasFrameTest : public ::testing::Test {
 protected:
  using Picture = typename Kind<Frame>::Picture;
  // The names serve the table below: "99999" is the default cap, "11" the result of two stars, and
  // "old" the picture shown before a change. The eight share one size, so the tests tell them
  // apart by pointer.
  AtlasFrameTest() {
    for (const char* name : {"0", "1", "2", "11", "99999", "rice_3_2", "rice_0_1", "old"})
      atlas.AddSvg(name, Svg(10, 20));
    fallback = atlas.AddSvg("fallback", Svg(5, 5));
  }
  // Puts the picture component on the object before the frame and remembers it in `picture`, so a
  // second call redirects that field to the newer object.
  Frame* Make() {
    GameObject* go = GameObject::Create("frame");
    picture = go->AddComponent<Picture>();
    auto* frame = go->AddComponent<Frame>();
    frame->atlas = &atlas;
    return frame;
  }
  // A null name stands for "no sprite", which lets a table row expect a cleared picture.
  const Sprite* Frame_(const char* name) const { return name ? atlas.GetSprite(name) : nullptr; }

  engine::TestWorld world;
  SpriteAtlas atlas{"test"};
  Sprite* fallback = nullptr;
  Picture* picture = nullptr;
};

using FrameKinds = ::testing::Types<UIAtlasFrame, BhvAtlasFrame>;
TYPED_TEST_SUITE(AtlasFrameTest, FrameKinds);

TYPED_TEST(AtlasFrameTest, IndexPicksTheFrameOfTheTemplate) {
  struct Case {
    const char* what;
    std::string nameTemplate;
    int32_t indexMax;
    bool withDefault;
    int32_t value;
    const char* shown;  // the frame on the picture afterwards; nullptr: none
    int32_t index;
    std::string frameName;
  };
  // The value is clamped first and then replaces the stars: 100000 becomes 99999, and "rice_3_*"
  // with 2 becomes "rice_3_2". Index and name keep the requested 7 even when the atlas has no such
  // frame.
  const Case cases[] = {
      {"negative clamps to 0", "*", 99999, false, -3, "0", 0, "0"},
      {"above the default cap clamps to it", "*", 99999, false, 100000, "99999", 99999, "99999"},
      {"plain index", "*", 99999, false, 2, "2", 2, "2"},
      {"seed template", fmt::format("rice_{0}_*", 3), 99999, false, 2, "rice_3_2", 2, "rice_3_2"},
      {"empty-plot template", "rice_0_*", 99999, false, 1, "rice_0_1", 1, "rice_0_1"},
      {"every star is replaced", "**", 99999, false, 1, "11", 1, "11"},
      {"own cap", "*", 1, false, 5, "1", 1, "1"},
      {"missing frame without a default clears the picture", "*", 99999, false, 7, nullptr, 7, "7"},
      {"missing frame with a default keeps the old picture", "*", 99999, true, 7, "old", 7, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* frame = this->Make();
    frame->atlasNameTemplate = c.nameTemplate;
    frame->indexMax = c.indexMax;
    if (c.withDefault) frame->defaultSprite = this->fallback;
    // Starting from "old" separates three outcomes: cleared (null), left alone ("old") and
    // replaced by the default (the fallback).
    this->picture->sprite = this->atlas.GetSprite("old");
    frame->SetIndex(c.value);
    EXPECT_EQ(this->picture->sprite, this->Frame_(c.shown));
    EXPECT_EQ(frame->index(), c.index);
    EXPECT_EQ(frame->frameName(), c.frameName);
  }
}

TYPED_TEST(AtlasFrameTest, FrameNameShowsThatFrame) {
  auto* frame = this->Make();
  frame->SetIndex(2);
  frame->SetFrameName("rice_3_2");
  EXPECT_EQ(this->picture->sprite, this->atlas.GetSprite("rice_3_2"));
  EXPECT_EQ(frame->frameName(), "rice_3_2");
  EXPECT_EQ(frame->index(), 2) << "a found frame leaves the index alone";

  frame->defaultSprite = this->fallback;
  frame->SetFrameName("nowhere");
  EXPECT_EQ(this->picture->sprite, this->atlas.GetSprite("rice_3_2")) << "the default only stands in";
  EXPECT_EQ(frame->index(), 0) << "a missing frame set by name leaves index 0";
  EXPECT_EQ(frame->frameName(), "nowhere");

  frame->defaultSprite = nullptr;
  // The same missing name again, now without a default: the call is not skipped as a repeat, and
  // the picture clears.
  frame->SetFrameName("nowhere");
  EXPECT_EQ(this->picture->sprite, nullptr);
}

TYPED_TEST(AtlasFrameTest, RandomChoicesStayInsideTheAtlas) {
  // A fixed seed makes the thirty rounds the same on each run.
  engine::Random::InitState(3);
  auto* frame = this->Make();
  for (int i = 0; i < 30; ++i) {
    // The upper bound is exclusive, so the draws are 0, 1 or 2, all of which exist in the atlas.
    frame->SetRandomIndex(0, 3);
    ASSERT_GE(frame->index(), 0);
    ASSERT_LT(frame->index(), 3);
    ASSERT_EQ(this->picture->sprite, this->atlas.GetSprite(std::to_string(frame->index())));
    frame->SetRandomFrameName();
    ASSERT_TRUE(this->picture->sprite);
    // No name in this atlas carries a "(Clone)" suffix, so the sprite's name and the frame's name
    // have to agree exactly.
    ASSERT_EQ(this->picture->sprite->name(), frame->frameName());
  }
}

TYPED_TEST(AtlasFrameTest, RandomFrameNamesDropClone) {
  // Whichever of the two sprites is drawn, the suffix is cut and the remaining "coin" is looked up
  // again, so the picture is the plain sprite and not the suffixed one. Repeating the draw makes
  // it likely that both come up.
  SpriteAtlas copied("copied");
  copied.AddSvg("coin(Clone)", Svg(4, 4));
  Sprite* coin = copied.AddSvg("coin", Svg(4, 4));
  auto* frame = this->Make();
  frame->atlas = &copied;
  for (int i = 0; i < 10; ++i) {
    frame->SetRandomFrameName();
    ASSERT_EQ(frame->frameName(), "coin");
    ASSERT_EQ(this->picture->sprite, coin);
  }
  SpriteAtlas empty("empty");
  frame->atlas = &empty;
  frame->SetRandomFrameName();  // nothing to pick: nothing changes
  EXPECT_EQ(frame->frameName(), "coin");
}

TEST(UIAtlasFrameSizeTest, ResizesOnlyAfterCreationAndUnlessLocked) {
  engine::TestWorld world;
  SpriteAtlas atlas("sizes");
  atlas.AddSvg("1", Svg(30, 40));
  atlas.AddSvg("2", Svg(50, 60));

  // Kept inactive so that the first index change happens before the frame has gone through its
  // creation step.
  GameObject* go = GameObject::Create("frame", nullptr, false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->sizeDelta = {100, 100};
  go->AddComponent<engine::Image>();
  auto* frame = go->AddComponent<UIAtlasFrame>();
  frame->atlas = &atlas;
  frame->SetIndex(1);
  EXPECT_FALSE(frame->afterCreated);
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(100, 100)) << "changed before it was created: the size stays";

  // Activation sets afterCreated; from here on a found frame also sizes the rect.
  go->SetActive(true);
  EXPECT_TRUE(frame->afterCreated);
  frame->SetIndex(2);
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(50, 60));

  // The lock holds back the size alone: the picture still changes to "1", whose 30x40 would
  // otherwise show in sizeDelta.
  frame->lockedSize = true;
  frame->SetIndex(1);
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(50, 60));
  EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, atlas.GetSprite("1"));

  frame->lockedSize = false;
  frame->SetIndex(7);  // missing, no default: the picture clears, the size stays
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(50, 60));
}

// Callers can switch the frame through IUIIndex without knowing its class. No atlas is assigned
// here, and the index is stored all the same.
TEST(UIAtlasFrameSizeTest, ReachableAsAnIndexSwitch) {
  engine::TestWorld world;
  GameObject* go = GameObject::Create("frame");
  go->AddComponent<engine::Image>();
  go->AddComponent<UIAtlasFrame>();
  IUIIndex* any = go->GetComponent<IUIIndex>();
  ASSERT_TRUE(any);
  any->SetIndex(4);
  EXPECT_EQ(any->index(), 4);
}

}  // namespace
