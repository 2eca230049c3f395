// Every picture under assets/art has a size, rasterises, and is not empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/sprite_atlas.h"

using namespace engine;

TEST(ArtAssets, EveryFrameRasterisesWithPixels) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(PADDY_SOURCE_DIR) / "assets" / "art";
  if (!fs::is_directory(root)) GTEST_SKIP() << "no art yet";
  SpriteAtlases::SetArtRoot(root.string());
  std::vector<std::string> atlases{""};
  // Just the folders directly under the root are added, each giving an atlas its name.
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory()) atlases.push_back(e.path().filename().string());
  auto backend = SdlBackend::CreateSoftware(256, 256);
  backend->SetArtScale(1);
  int frames = 0;
  for (const auto& name : atlases) {
    // A fresh capture for each atlas ties a logged error to the atlas that caused it.
    LogCapture log;
    SpriteAtlas* atlas = SpriteAtlases::Get(name);
    for (const auto& s : atlas->sprites()) {
      ++frames;
      SCOPED_TRACE(name + "/" + s->name());
      EXPECT_GT(s->width, 0);
      EXPECT_GT(s->height, 0);
      DrawList list;
      // The background is fully transparent, so any pixel with alpha above 0 was painted by the
      // sprite.
      list.clearColor = Color(0, 0, 0, 0);
      DrawItem it;
      it.sprite = s.get();
      // Shrinks large pictures to fit the 256 pixel target and leaves small ones alone: 512 x 128
      // gives k = 0.5 and is drawn at 256 x 64.
      float k = std::min(1.0f, 256 / std::max(s->width, s->height));
      it.w = s->width * k;
      it.h = s->height * k;
      list.Add(it);
      backend->Draw(list);
      PixelImage img = backend->ReadPixels();
      int painted = 0;
      for (const Color32& c : img.pixels) painted += c.a > 0;
      EXPECT_GT(painted, 0) << "nothing drawn";
    }
    // The streamed message is evaluated only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << name << ": " << log.Texts(LogLevel::Error).front();
  }
  EXPECT_GT(frames, 0);
}
