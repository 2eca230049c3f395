// The browser's platform: no picture backend (the page screenshots its canvas), WebAudio for
// sound, links in a new tab.
#include "engine/platform.h"

#include "engine/log.h"
#include "engine/render/render_backend.h"
#include "engine/resources.h"
#include "engine/web/browser.h"
#include "engine/web/web_audio_backend.h"

namespace engine::platform {

std::unique_ptr<RenderBackend> CreatePictureBackend(int, int) { return nullptr; }

std::unique_ptr<AudioBackend> OpenAudioDevice(std::string&) { return std::make_unique<WebAudioBackend>(); }

bool OpenUrlInSystem(const std::string&, const std::string& url) {
  // The game's own documents are files of the packaged assets: the site carries a copy of them.
  const std::string assets = "file://" + Resources::Root().string() + "/";
  std::string link = url;
  if (link.rfind(assets, 0) == 0) link = "assets/" + link.substr(assets.size());
  if (!paddy_open_url(link.c_str())) {
    Log::Warning("OpenUrl: the browser did not open " + link);
    return false;
  }
  return true;
}

// The page's copy goes to the phone's clipboard too (where the browser allows it); reading it back
// would need an asynchronous permission prompt, so the game reads the copy it made.
namespace {
std::optional<std::string>& PageCopy() {
  static std::optional<std::string> text;
  return text;
}
}  // namespace

bool HasSystemClipboard() { return true; }

bool SetSystemClipboardText(const std::string& text) {
  PageCopy() = text;
  paddy_clipboard_write(text.c_str());
  return true;
}

std::optional<std::string> SystemClipboardText() {
  return PageCopy() && !PageCopy()->empty() ? PageCopy() : std::nullopt;
}

}  // namespace engine::platform
