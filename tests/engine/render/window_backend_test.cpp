// The window path on SDL's offscreen video driver: attach, step the loop, frames get drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/testing.h"

using namespace engine;

TEST(WindowBackend, DrawsEveryFrameOfTheLoop) {
  const char* driver = "offscreen";
#ifdef __SANITIZE_ADDRESS__
  // The EGL library the offscreen driver loads keeps allocations past exit, which the leak
  // checker reports; the dummy driver with SDL's software renderer takes the same path.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  driver = "dummy";
#endif
  if (!SdlBackend::InitVideo(driver)) GTEST_SKIP() << "no " << driver << " video driver";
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
  backend.reset();
  SdlBackend::QuitVideo();
  Screen::width = 720;
  Screen::height = 1280;
}
