#pragma once
// What the desktop and the browser do differently below the engine's seams, chosen when the
// program is linked: engine/platform_sdl.cpp serves the desktop (SDL), engine/web/ the browser.
// The rest of the engine and all of game/ are the same code on both.
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AudioBackend;
class RenderBackend;

namespace platform {

// An off-screen backend drawing into a picture of w x h (screenshots, picture tests); null when
// the platform has none (the browser takes its screenshots itself).
std::unique_ptr<RenderBackend> CreatePictureBackend(int width, int height);
// The sound device; null with the reason in `error` when none can be opened.
std::unique_ptr<AudioBackend> OpenAudioDevice(std::string& error);
// Hands a link to the system's browser: the desktop starts `opener` with the link as its one
// argument (no shell); the browser opens it in a new tab. False (logged) when it could not.
bool OpenUrlInSystem(const std::string& opener, const std::string& url);
// The system clipboard: the desktop's while an SDL window is open. The browser writes to the
// phone's clipboard but can read it only asynchronously: it reads back the text the page copied.
bool HasSystemClipboard();
bool SetSystemClipboardText(const std::string& text);
std::optional<std::string> SystemClipboardText();  // nullopt when it holds no text

}  // namespace platform
}  // namespace engine
