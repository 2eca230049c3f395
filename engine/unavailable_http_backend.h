#pragma once
// The backend of a build without an HTTP client of its own (the browser build until it has one):
// every request fails at once with a clear error, so callers see a failure instead of a hang.
#include <string>
#include <vector>

#include "engine/http.h"

namespace engine {

class UnavailableHttpBackend : public HttpBackend {
 public:
  static constexpr const char* kError = "downloads are not available in this build";

  void Start(RequestId id, const std::string& url, const HttpGetOptions& options) override;
  void Cancel(RequestId id) override {}
  std::vector<Completion> TakeCompleted() override;
  void Shutdown() override { mDone.clear(); }

 private:
  std::vector<Completion> mDone;
};

}  // namespace engine
