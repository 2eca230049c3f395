// The window path on SDL's offscreen video driver: attach, step the loop, frames get drawn.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/testing.h"

using namespace engine;

TEST(WindowBackend, DrawsEveryFrameOfTheLoop) {
  if (!SdlBackend::InitVideo("offscreen")) GTEST_SKIP() << "no offscreen video driver";
  auto backend = SdlBackend::CreateWindowed("paddy test", 360, 640, false);
  if (!backend) GTEST_SKIP() << "no window renderer";
  backend->frameCap = false;
  TestWorld world;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->backgroundColor = ColorFromBytes(0x4f, 0xc3, 0xf7);
  Renderer::Attach(backend.get());
  EXPECT_EQ(Screen::width, 360);
  EXPECT_EQ(Screen::height, 640);
  world.Frame();
  PixelImage img = backend->ReadPixels();
  ASSERT_FALSE(img.empty());
  EXPECT_EQ(img.At(10, 10), Color32(0x4f, 0xc3, 0xf7, 255));
  Renderer::Attach(nullptr);
  Screen::width = 720;
  Screen::height = 1280;
}
