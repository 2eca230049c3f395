#pragma once
// HTTP GET requests for the main thread: start one, and its answer arrives at the start of a later
// frame (the frame loop's input phase), never on another thread. Only http and https addresses are
// fetched; anything else is refused before a request is made.
//   auto request = engine::HttpRequest::Get("https://example.org/a.txt", {.timeoutSeconds = 5});
//   ... every frame: if (request->isDone()) use(request->response());
// The transfers themselves belong to a backend behind `HttpBackend`: libcurl on a worker thread on
// the desktop (engine/curl_http.cpp); a browser build brings its own. No header here names libcurl.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpGetOptions {
  double timeoutSeconds = 0;                    // for the whole transfer; 0: none
  size_t maxBodyBytes = 64u * 1024u * 1024u;    // a longer answer is cut off and fails
};

// What a finished request brought back.
struct HttpResponse {
  // No usable HTTP answer: refused address, no connection, time-out, TLS failure, answer too long.
  bool networkError = false;
  long status = 0;          // the HTTP status of the last answer (after redirects); 0 without one
  std::string statusLine;   // that answer's first line, "HTTP/1.1 404 Not Found"
  std::string body;         // the bytes as received
  // Empty for a 1xx-3xx answer; else what went wrong ("HTTP/1.1 404 Not Found", "Timeout was
  // reached", ...). It never holds the whole address (queries may carry tokens).
  std::string error;

  bool isHttpError() const { return !networkError && status >= 400; }
  bool ok() const { return !networkError && status < 400; }
};

// The seam a platform fills. Every call comes from the main thread.
class HttpBackend {
 public:
  using RequestId = uint64_t;
  struct Completion {
    RequestId id;
    HttpResponse response;
  };

  virtual ~HttpBackend() = default;
  // Starts a GET of an address already checked to be http or https.
  virtual void Start(RequestId id, const std::string& url, const HttpGetOptions& options) = 0;
  // Stops a request; its completion may still be reported and is then ignored.
  virtual void Cancel(RequestId id) = 0;
  // The requests finished since the last call.
  virtual std::vector<Completion> TakeCompleted() = 0;
  // Cuts off every request and stops (the worker thread is joined). Nothing completes afterwards.
  virtual void Shutdown() = 0;
};

// One GET as the main thread sees it. Dropping the last reference to an unfinished request stops it.
class HttpRequest {
 public:
  // A refused address (not http or https) gives a request that is done at once, with networkError
  // and an error naming the scheme only.
  static std::shared_ptr<HttpRequest> Get(std::string url, HttpGetOptions options = {});

  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool isDone() const { return mDone; }
  // Meaningful once done.
  const HttpResponse& response() const { return mResponse; }
  // Stops the request; it never becomes done.
  void Abort();

 private:
  friend class Http;
  HttpRequest() = default;
  HttpBackend::RequestId mId = 0;
  bool mDone = false;
  HttpResponse mResponse;
};

class Http {
 public:
  // Hands finished answers to their requests. The frame loop calls it in its input phase once
  // something has been requested; tests outside a frame loop may call it themselves.
  static void Poll();
  // Cuts off every request in flight and stops the backend (its worker is joined); no request
  // started before becomes done. The next request starts a fresh backend. Runs at exit too.
  static void Shutdown();
  // Installs a backend (tests, other platforms); nullptr: the platform's own on next use. The old
  // one is shut down first.
  static void SetBackend(std::unique_ptr<HttpBackend> backend);
  // The requests started and not yet done or stopped.
  static size_t pendingCount();

  // True for "http://..." and "https://..." (scheme in any case). Otherwise `scheme` receives the
  // address's scheme, lower-cased ("file", "ftp"), or is left empty when it has none.
  static bool IsAllowedUrl(std::string_view url, std::string* scheme = nullptr);
  // The error text of a refused address: names the scheme, never the address.
  static std::string RefusalText(std::string_view scheme);

  // The platform's backend; the backend's own source defines it (engine/curl_http.cpp here).
  static std::unique_ptr<HttpBackend> CreatePlatformBackend();
};

}  // namespace engine
