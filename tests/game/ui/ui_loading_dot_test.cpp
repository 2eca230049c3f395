// The dotted caption: one, two, three dots and none, 0.26 s each, looping for as long as the label lives.
#include "game/ui/ui_loading_dot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/testing.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

struct LoadingDotTest : ::testing::Test {
  engine::TestWorld world;
  engine::Text* label = nullptr;

  void SetUp() override {
    auto* go = engine::GameObject::Create("txtLoading", nullptr, false);
    go->AddComponent<engine::RectTransform>();
    label = go->AddComponent<engine::Text>();
    label->SetText("加载中");
    go->AddComponent<UILoadingDot>();
    go->SetActive(true);
  }
};

TEST_F(LoadingDotTest, CyclesThroughTheDotsEvery104Seconds) {
  // Sampled in the middle of each 0.26 s step, over two cycles.
  const std::vector<std::string> expected = {"加载中.", "加载中..", "加载中...", "加载中"};
  float at = 0;
  for (int step = 0; step < 8; ++step) {
    const float middle = 0.13f + 0.26f * static_cast<float>(step);
    world.Advance(middle - at);
    at = middle;
    EXPECT_EQ(label->text(), expected[static_cast<size_t>(step % 4)]) << "at " << middle << " s";
  }
}

TEST_F(LoadingDotTest, TheBaseIsTheTextAsBuiltAndTheLoopEndsWithTheLabel) {
  world.Frame();
  EXPECT_EQ(label->gameObject()->GetComponent<UILoadingDot>()->strBase, "加载中");
  EXPECT_GT(engine::Tweens::ActiveCount(), 0);
  engine::GameObject::Destroy(label->gameObject());
  world.Frames(2);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(LoadingDotTest, TextTweenRevealsCharacterByCharacter) {
  auto* go = engine::GameObject::Create("t");
  go->AddComponent<engine::RectTransform>();
  auto* txt = go->AddComponent<engine::Text>();
  UILoadingDot::TextTo(txt, "一二三四", 0.4f).SetEase(engine::Ease::Linear);
  world.Advance(0.2f);  // halfway: two of four characters
  EXPECT_EQ(txt->text(), "一二");
  world.Advance(0.25f);
  EXPECT_EQ(txt->text(), "一二三四");
}

}  // namespace
