#include "engine/http.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "engine/game_loop.h"

namespace engine {

namespace {

struct HttpState {
  std::unique_ptr<HttpBackend> backend;
  // Requests in flight by id; an entry goes when its request is done, stopped or freed.
  std::unordered_map<HttpBackend::RequestId, HttpRequest*> pending;
  HttpBackend::RequestId nextId = 1;
  bool hooked = false;
  bool exitHandlerSet = false;
};

// Never freed: requests held by objects that outlive main still find it when they go.
HttpState& State() {
  static HttpState* state = new HttpState();
  return *state;
}

void ShutdownAtExit() { Http::Shutdown(); }

HttpBackend& Backend() {
  HttpState& s = State();
  if (!s.backend) s.backend = Http::CreatePlatformBackend();
  if (!s.exitHandlerSet) {
    // After the backend's own start-up (which may register its library's clean-up), so the worker
    // is joined before that clean-up runs.
    s.exitHandlerSet = true;
    std::atexit(ShutdownAtExit);
  }
  if (!s.hooked) {
    s.hooked = true;
    GameLoop::AddHook(LoopPhase::Input, [] { Http::Poll(); });
  }
  return *s.backend;
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpGetOptions options) {
  std::shared_ptr<HttpRequest> request(new HttpRequest());
  std::string scheme;
  if (!Http::IsAllowedUrl(url, &scheme)) {
    request->mDone = true;
    request->mResponse.networkError = true;
    request->mResponse.error = Http::RefusalText(scheme);
    return request;
  }
  HttpState& s = State();
  HttpBackend& backend = Backend();
  request->mId = s.nextId++;
  s.pending[request->mId] = request.get();
  backend.Start(request->mId, url, options);
  return request;
}

HttpRequest::~HttpRequest() { Abort(); }

void HttpRequest::Abort() {
  if (mDone || mId == 0) return;
  HttpState& s = State();
  if (s.pending.erase(mId) > 0 && s.backend) s.backend->Cancel(mId);
  mId = 0;
}

void Http::Poll() {
  HttpState& s = State();
  if (!s.backend || s.pending.empty()) return;
  for (HttpBackend::Completion& c : s.backend->TakeCompleted()) {
    auto it = s.pending.find(c.id);
    if (it == s.pending.end()) continue;  // stopped meanwhile
    HttpRequest* request = it->second;
    s.pending.erase(it);
    request->mResponse = std::move(c.response);
    request->mDone = true;
  }
}

void Http::Shutdown() {
  HttpState& s = State();
  // Requests still alive stay unfinished for good.
  for (auto& [id, request] : s.pending) request->mId = 0;
  s.pending.clear();
  if (s.backend) {
    s.backend->Shutdown();
    s.backend.reset();
  }
}

void Http::SetBackend(std::unique_ptr<HttpBackend> backend) {
  Shutdown();
  State().backend = std::move(backend);
}

size_t Http::pendingCount() { return State().pending.size(); }

bool Http::IsAllowedUrl(std::string_view url, std::string* scheme) {
  if (scheme) scheme->clear();
  // A scheme is a letter, then letters, digits, '+', '-' or '.', up to the first ':'.
  size_t colon = 0;
  while (colon < url.size() && url[colon] != ':') {
    const unsigned char c = static_cast<unsigned char>(url[colon]);
    const bool fits = std::isalpha(c) || (colon > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!fits) return false;  // no scheme at all ("example.org/a", " http://...")
    ++colon;
  }
  if (colon == 0 || colon == url.size()) return false;
  std::string name;
  for (char c : url.substr(0, colon)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool web = name == "http" || name == "https";
  if (web && url.substr(colon + 1, 2) == "//") return true;
  if (scheme) *scheme = name;
  return false;
}

std::string Http::RefusalText(std::string_view scheme) {
  if (scheme.empty()) return "refused a download address without http:// or https:// in front";
  if (scheme == "http" || scheme == "https")
    return "refused a download address: \"" + std::string(scheme) + ":\" must be followed by //";
  return "refused a download address with the scheme \"" + std::string(scheme) +
         ":\": only http and https are fetched";
}

}  // namespace engine
