// The farm's scenery on screens of other shapes than its 9:16 picture, drawn by the software
// renderer with the HUD hidden: beside the picture (tablets) the same sky and field go on, below
// it (tall phones) the field and the path go on, with no band of another colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/application.h"
#include "engine/render/pixel_image.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/farm/farm_scene_fixture.h"

namespace {

struct Shape {
  int w, h;
  float pixelsPerUnit;  // the camera's scale on that screen
};

class SceneryPictureTest : public FarmSceneTest {
 protected:
  engine::PixelImage Farm(const Shape& s, bool withHud = false) {
    engine::Screen::width = s.w;
    engine::Screen::height = s.h;
    Boot();
    HoldEvents();
    if (!withHud) engine::GameObject::Find("Canvas")->SetActive(false);
    engine::PixelImage img = engine::Renderer::Render(s.w, s.h);
    engine::Renderer::ReleaseSoftware();
    return img;
  }
  // The pixel at a world point (the camera looks at the origin).
  static engine::Color32 At(const engine::PixelImage& img, const Shape& s, float x, float y) {
    return img.At(static_cast<int>(s.w / 2 + x * s.pixelsPerUnit), static_cast<int>(s.h / 2 - y * s.pixelsPerUnit));
  }
  static int Distance(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  void TearDown() override {
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
  }
};

const engine::Color32 kField{0x9c, 0xcc, 0x65, 255};
const engine::Color32 kGravel{0xd7, 0xcc, 0xc8, 255};

TEST_F(SceneryPictureTest, BesideThePictureOnATabletTheSkyAndFieldGoOn) {
  const Shape tablet{1536, 2048, 160};
  const engine::PixelImage img = Farm(tablet);
  // Sky at one height inside the picture's left edge and beside it.
  EXPECT_LE(Distance(At(img, tablet, -3.5f, 5.0f), At(img, tablet, -4.0f, 5.0f)), 6);
  EXPECT_LE(Distance(At(img, tablet, 3.5f, 5.0f), At(img, tablet, 4.5f, 5.0f)), 6);
  // The field beside the plots is the picture's own green.
  EXPECT_LE(Distance(At(img, tablet, -4.0f, -2.0f), kField), 6);
  EXPECT_LE(Distance(At(img, tablet, -3.3f, -2.0f), kField), 6);
  EXPECT_LE(Distance(At(img, tablet, 4.6f, -4.0f), kField), 6);
}

TEST_F(SceneryPictureTest, BelowThePictureOnATallPhoneTheFieldAndPathGoOn) {
  const Shape tall{1080, 2340, 150};
  const engine::PixelImage img = Farm(tall);
  EXPECT_LE(Distance(At(img, tall, 0, -7.0f), kGravel), 6) << "the path runs on below the picture";
  EXPECT_LE(Distance(At(img, tall, 0, -6.0f), kGravel), 6);
  EXPECT_LE(Distance(At(img, tall, -2.0f, -7.0f), kField), 6);
  EXPECT_LE(Distance(At(img, tall, -2.0f, -6.0f), kField), 6) << "no band of another green at the picture's foot";
}

// The task bar is opaque: the path running under it does not show through.
TEST_F(SceneryPictureTest, ThePathDoesNotShowThroughTheTaskBar) {
  const Shape tall{1080, 2340, 150};
  const engine::PixelImage img = Farm(tall, true);
  engine::Vector3 c[4];
  engine::GameObject::Find("taskRoot")->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
  auto* canvas = engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
  const engine::Vector2 middle = canvas->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
  const engine::Color32 bar = img.At(static_cast<int>(middle.x), tall.h - static_cast<int>(middle.y));
  EXPECT_LE(Distance(bar, engine::Color32{0x3e, 0x27, 0x23, 255}), 3);
}

}  // namespace
