// The desktop's platform: SDL's software renderer for pictures, SDL2_mixer for sound, the
// desktop's link opener (xdg-open) for links, SDL's clipboard.
#include "engine/platform.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/render/sdl_backend.h"
#include "engine/sdl_audio_backend.h"

extern char** environ;

namespace engine::platform {

namespace {
// How long a tap on a link may wait for the opener's verdict: 40 steps of 10 ms.
constexpr int kOpenerAnswerSteps = 40;
constexpr int kOpenerAnswerStepMs = 10;
}  // namespace

std::unique_ptr<RenderBackend> CreatePictureBackend(int width, int height) {
  return SdlBackend::CreateSoftware(width, height);
}

std::unique_ptr<AudioBackend> OpenAudioDevice(std::string& error) { return SdlAudioBackend::Open(error); }

bool OpenUrlInSystem(const std::string& opener, const std::string& url) {
  std::string program = opener;
  std::string argument = url;
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning("OpenUrl: cannot start " + program + " (" + std::strerror(rc) + "); install xdg-utils to open " +
                 url);
    return false;
  }
  // An opener that finds no browser ends at once with a failure: wait a moment for that answer.
  // One that is still running has handed the link on; its exit is collected off the main thread
  // so it never lingers as a zombie and the frame never waits for it.
  for (int i = 0; i < kOpenerAnswerSteps; ++i) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        Log::Info("OpenUrl: " + url);
        return true;
      }
      Log::Warning("OpenUrl: " + program + " could not open " + url);
      return false;
    }
    if (done < 0 && errno != EINTR) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kOpenerAnswerStepMs));
  }
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  Log::Info("OpenUrl: " + url);
  return true;
}

bool HasSystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool SetSystemClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::optional<std::string> SystemClipboardText() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return std::nullopt;
  std::string copy = text;
  SDL_free(text);
  if (copy.empty()) return std::nullopt;
  return copy;
}

}  // namespace engine::platform
