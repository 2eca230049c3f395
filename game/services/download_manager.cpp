#include "game/services/download_manager.h"

#include <cstdint>
#include <utility>

#include "engine/http.h"
#include "engine/image_decoder.h"
#include "engine/log.h"

namespace {

constexpr const char* kNotAPicture = "the downloaded answer is not a PNG or JPEG picture";

// The value of one Base64 digit, -1 for anything else.
int Base64Digit(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void DownloadManager::LoadText(std::string url, TextCallback callback) {
  DownloadManager& manager = Instance();
  manager.StartRoutine(manager.LoadTextRoutine(std::move(url), std::move(callback)));
}

void DownloadManager::LoadTexture(std::string url, TextureCallback callback) {
  DownloadManager& manager = Instance();
  manager.StartRoutine(manager.LoadTextureRoutine(std::move(url), std::move(callback)));
}

engine::Routine DownloadManager::LoadTextRoutine(std::string url, TextCallback callback) {
  engine::HttpGetOptions options;
  options.timeoutSeconds = textTimeout;
  // Held by this routine: stopping the routine (its object goes) stops the download.
  std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Get(std::move(url), options);
  auto finished = [r = request.get()] { return r->isDone(); };
  co_await engine::WaitUntil(finished);
  const engine::HttpResponse& response = request->response();
  if (!response.ok()) {
    engine::Log::Error(response.error);
    if (callback) callback(false, "");
    co_return;
  }
  if (callback) callback(true, response.body);
}

engine::Routine DownloadManager::LoadTextureRoutine(std::string url, TextureCallback callback) {
  const bool refused = !engine::Http::IsAllowedUrl(url);
  std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Get(std::move(url));
  auto finished = [r = request.get()] { return r->isDone(); };
  co_await engine::WaitUntil(finished);
  const engine::HttpResponse& response = request->response();
  std::shared_ptr<engine::PixelImage> texture;
  if (response.networkError) {
    // A plain network failure stays quiet; an address refused before any request says why.
    if (refused) engine::Log::Error(response.error);
  } else if (response.isHttpError()) {
    // An error page is no picture, even when it carries one.
    engine::Log::Error(response.error);
  } else {
    texture = engine::ImageDecoder::Decode(response.body);
    if (!texture) engine::Log::Error(kNotAPicture);
  }
  if (callback) callback(texture != nullptr, texture);
}

std::string DownloadManager::ConvertBase64String(const std::string& base64Str) {
  std::string digits;
  for (char c : base64Str)
    if (!IsBase64Space(c)) digits.push_back(c);
  size_t padding = 0;
  while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;
  bool valid = digits.size() % 4 == 0;
  for (size_t i = 0; valid && i < digits.size() - padding; ++i)
    valid = Base64Digit(static_cast<unsigned char>(digits[i])) >= 0;
  if (!valid) {
    engine::Log::Error("ConvertBase64String: the text is not Base64");
    return "";
  }
  std::string bytes;
  bytes.reserve(digits.size() / 4 * 3);
  for (size_t i = 0; i < digits.size(); i += 4) {
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = digits[i + k];
      group = (group << 6) | static_cast<uint32_t>(c == '=' ? 0 : Base64Digit(static_cast<unsigned char>(c)));
    }
    const size_t count = i + 4 < digits.size() ? 3 : 3 - padding;
    for (size_t k = 0; k < count; ++k) bytes.push_back(static_cast<char>(group >> (16 - 8 * k)));
  }
  return bytes;
}
