#pragma once
// Fetches a text or a picture from an http or https address in the background and hands the result
// to a callback on the main thread, in the frame the download is seen finished. A scene-component
// singleton on "[DownloadManager]" that survives scene loads; each download is a routine of its
// object and ends with it (on quitting), without a callback.
//   DownloadManager::LoadText("https://example.org/notice.txt", [](bool ok, const std::string& text) {...});
#include <functional>
#include <memory>
#include <string>

#include "engine/render/pixel_image.h"
#include "engine/routine.h"
#include "game/util/singleton_component.h"

class DownloadManager : public KivUtils::SingletonComponent<DownloadManager> {
 public:
  using TextCallback = std::function<void(bool success, const std::string& text)>;
  using TextureCallback = std::function<void(bool success, std::shared_ptr<engine::PixelImage> texture)>;

  // Seconds a text download may take in all; tests shorten it. Picture downloads have none.
  static inline float textTimeout = 5;

  // callback(false, "") after logging the error on a network error or an HTTP error status.
  static void LoadText(std::string url, TextCallback callback);
  // callback(false, nullptr) on a network error, an HTTP error status or a body that is no PNG or
  // JPEG picture; else callback(true, the picture).
  static void LoadTexture(std::string url, TextureCallback callback);
  // Standard Base64 (spaces and line breaks between groups allowed) to its bytes, as text. A text
  // that is not Base64 gives "" and an error line.
  static std::string ConvertBase64String(const std::string& base64Str);

 private:
  engine::Routine LoadTextRoutine(std::string url, TextCallback callback);
  engine::Routine LoadTextureRoutine(std::string url, TextureCallback callback);
};
