/*
 * Checks a component that shows one sprite of a list by index. The fixture puts a rect, an image
 * and the frame on one object, with three sprites of different sizes. The tests fill the list, set
 * an index and read back the stored index, the image's sprite and the rect's size.
 */
#include "game/ui/ui_frame_index.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/render/sprite_atlas.h"
#include "engine/testing.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {
using engine::GameObject;

std::string Svg(int w, int h) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}"></svg>)", w, h);
}

struct UIFrameIndexTest : ::testing::Test {
  UIFrameIndexTest() {
    a = atlas.AddSvg("a", Svg(10, 10));
    b = atlas.AddSvg("b", Svg(20, 20));
    c = atlas.AddSvg("c", Svg(30, 40));
    GameObject* go = GameObject::Create("badge");
    rt = go->AddComponent<engine::RectTransform>();
    image = go->AddComponent<engine::Image>();
    frame = go->AddComponent<UIFrameIndex>();
  }
  engine::TestWorld world;
  engine::SpriteAtlas atlas{"badges"};
  // The sizes differ so that sizeDelta alone reveals which sprite set it.
  engine::Sprite *a, *b, *c;
  engine::RectTransform* rt;
  engine::Image* image;
  UIFrameIndex* frame;
};

TEST_F(UIFrameIndexTest, IndexIsClampedToTheList) {
  frame->sprites = {a, b, c};
  // With three sprites the last index is 2, so 7 falls back to 2 and -1 rises to 0.
  const std::pair<int, int> cases[] = {{7, 2}, {-1, 0}, {1, 1}, {2, 2}, {0, 0}};
  for (auto [value, want] : cases) {
    SCOPED_TRACE(value);
    frame->SetIndex(value);
    EXPECT_EQ(frame->index(), want);
    EXPECT_EQ(image->sprite, frame->sprites[want]);
  }
  EXPECT_EQ(frame->targetImage, image) << "found on first use";
}

TEST_F(UIFrameIndexTest, SizeFollowsTheSpriteUnlessLocked) {
  frame->sprites = {a, c};
  frame->SetIndex(1);
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(30, 40));
  frame->lockedSize = true;
  frame->SetIndex(0);
  EXPECT_EQ(image->sprite, a);
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(30, 40));
}

TEST_F(UIFrameIndexTest, EmptySlotsAndEmptyListsLeaveTheImage) {
  frame->sprites = {a, nullptr};
  frame->SetIndex(0);
  // Moving to an empty slot changes the index to 1 but leaves sprite a showing.
  frame->SetIndex(1);
  EXPECT_EQ(image->sprite, a);
  EXPECT_EQ(frame->index(), 1);
  frame->sprites.clear();
  // With no sprites there is no last index to clamp to, so 3 becomes 0.
  frame->SetIndex(3);
  EXPECT_EQ(frame->index(), 0);
  EXPECT_EQ(image->sprite, a);
}

TEST_F(UIFrameIndexTest, ATargetElsewhereIsTheOneChanged) {
  auto* other = GameObject::Create("other")->AddComponent<engine::Image>();
  // An assigned target takes precedence over the image on the frame's own object.
  frame->targetImage = other;
  frame->sprites = {b};
  frame->SetIndex(0);
  EXPECT_EQ(other->sprite, b);
  EXPECT_EQ(image->sprite, nullptr);
}

}  // namespace
