// The tips and an effect as the software renderer draws them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/camera.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "game/farm/tip_test_fixture.h"
#include "game/services/e_easy_poll_type.h"

using engine::Color32;
using engine::GameObject;
using engine::Vector3;

namespace {

class TipPictureTest : public TipFixture {
 protected:
  // Pixels of a rectangle (picture coordinates, y down) that differ from the clear colour.
  static int Painted(const engine::PixelImage& img, int x0, int y0, int x1, int y1) {
    const Color32 clear = img.At(0, 0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color32 c = img.At(x, y);
        n += c.r != clear.r || c.g != clear.g || c.b != clear.b;
      }
    return n;
  }
};

TEST_F(TipPictureTest, MessageTipCoinTipAndEffectShowWhereTheyAre) {
  if (!engine::Font::Default().available()) GTEST_SKIP() << engine::Font::Default().error();
  auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  cam->backgroundColor = engine::Color(0.7f, 0.9f, 1, 1);
  TipManager::Instance().ShowMsg("金钱不足!，赶紧赚钱吧！");
  TipManager::Instance().CoinTip(120, tips->transform(), Vector3(200, 1000, 0), 1.2f, 0);
  GameObject* fx = pools->GetTarget(E_EasyPollType::UnlockLand);
  fx->transform()->SetPosition(Vector3(0, -4, 0));
  world.Advance(0.3f);

  const engine::PixelImage img = engine::Renderer::Render(720, 1280);
  EXPECT_GT(Painted(img, 120, 600, 600, 680), 5000);  // the message tip at the middle of the screen
  EXPECT_GT(Painted(img, 60, 215, 300, 295), 1500);   // the coin tip, 1000 units up, risen a little
  EXPECT_GT(Painted(img, 200, 900, 520, 1250), 300);  // the stars of the unlock effect around world (0, -4)
  EXPECT_EQ(Painted(img, 600, 0, 720, 150), 0);       // nothing in the corner
  if (const char* keep = std::getenv("PADDY_TIP_SAMPLE")) {
    EXPECT_TRUE(engine::Renderer::Screenshot(keep, 720, 1280));
  }
}

}  // namespace
