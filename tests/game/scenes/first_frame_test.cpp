// The farm's first frame: the scene comes in at the end of a frame and that frame is drawn, so
// what it shows must already be the farm of the record (coins, title, locks, no dog before it is
// unlocked, no task sparkle), not the scene as built before its Starts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/scenes/game_scene.h"

namespace {

// What a frame shows, position aside: every text and how often each picture is drawn. The coin
// counter is left out: it rolls up to the record's coins from its first frame on.
std::map<std::string, int> Shown() {
  engine::DrawList list;
  engine::Renderer::BuildDrawList(list, 540, 960);
  std::map<std::string, int> shown;
  for (const engine::DrawItem& it : list.items()) {
    if (it.kind == engine::DrawItem::Kind::Text) {
      if (it.text.find_first_not_of("0123456789") != std::string::npos) shown["text " + it.text]++;
    } else if (it.sprite)
      shown["sprite " + it.sprite->name()]++;
  }
  return shown;
}

}  // namespace

class FirstFrameTest : public FarmSceneTest {};

TEST_F(FirstFrameTest, TheFrameThatBringsTheFarmShowsTheRecordsFarm) {
  App::Init();
  engine::SceneManager::RegisterScene("Game", [] { GameScene::Build(); });
  auto op = engine::SceneManager::LoadSceneAsync("Game");
  ASSERT_TRUE(op);
  for (int i = 0; i < 10 && !op->isDone(); ++i) world.Frame();
  ASSERT_TRUE(op->isDone());
  const std::map<std::string, int> first = Shown();
  world.Frame();
  const std::map<std::string, int> next = Shown();
  EXPECT_EQ(first, next);
  EXPECT_EQ(first.count("sprite dog"), 0u) << "the dog is not unlocked on a fresh farm";
  EXPECT_EQ(first.count("sprite fx_sparkle"), 0u) << "nothing to collect on the task bar";
  EXPECT_EQ(first.count("text 见习农夫"), 1u) << "the title";
  EXPECT_GE(first.count("sprite icon_lock"), 1u);
}
