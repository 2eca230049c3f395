// The desktop's platform: SDL's software renderer for pictures, SDL2_mixer for sound.
#include "engine/platform.h"

#include "engine/render/sdl_backend.h"
#include "engine/sdl_audio_backend.h"

namespace engine::platform {

std::unique_ptr<RenderBackend> CreatePictureBackend(int width, int height) {
  return SdlBackend::CreateSoftware(width, height);
}

std::unique_ptr<AudioBackend> OpenAudioDevice(std::string& error) { return SdlAudioBackend::Open(error); }

}  // namespace engine::platform
