#include "engine/unavailable_http_backend.h"

#include <memory>
#include <utility>

namespace engine {

#if defined(__EMSCRIPTEN__)
// The desktop's libcurl backend (engine/curl_http.cpp) is not part of this build.
std::unique_ptr<HttpBackend> Http::CreatePlatformBackend() { return std::make_unique<UnavailableHttpBackend>(); }
#endif

void UnavailableHttpBackend::Start(RequestId id, const std::string&, const HttpGetOptions&) {
  HttpResponse r;
  r.networkError = true;
  r.error = kError;
  mDone.push_back(Completion{id, std::move(r)});
}

std::vector<HttpBackend::Completion> UnavailableHttpBackend::TakeCompleted() { return std::exchange(mDone, {}); }

}  // namespace engine
