#pragma once
// The desktop's HTTP backend: libcurl's multi interface driven by one worker thread. The main thread
// queues requests and cancellations and collects finished answers; the worker alone touches the
// transfers. Only http and https are allowed, redirects included, with TLS certificate and host
// checks on. libcurl's own header stays inside curl_http.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/http.h"

namespace engine {

class CurlHttpBackend : public HttpBackend {
 public:
  CurlHttpBackend();
  ~CurlHttpBackend() override;  // shuts down first
  CurlHttpBackend(const CurlHttpBackend&) = delete;
  CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

  void Start(RequestId id, const std::string& url, const HttpGetOptions& options) override;
  void Cancel(RequestId id) override;
  std::vector<Completion> TakeCompleted() override;
  void Shutdown() override;

 private:
  struct Worker;
  std::unique_ptr<Worker> mWorker;
};

}  // namespace engine
