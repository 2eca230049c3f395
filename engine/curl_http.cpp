/*
 * Fetches http and https addresses with libcurl away from the calling thread. Start and Cancel
 * append to mutex-guarded lists and wake the worker. Its Run loop swaps the lists out, has Begin
 * set up each request, and lets libcurl fill a Transfer through OnBody and OnHeader. Finish turns
 * an ended transfer into a Completion, which waits in `done` until TakeCompleted. An easy handle
 * points at its Transfer, so Drop releases the two together. Shutdown has to join the worker
 * before the multi handle can go.
 */
#include "engine/curl_http.h"

// The browser build has no libcurl: its requests go to engine/unavailable_http_backend.cpp.
#if !defined(__EMSCRIPTEN__)

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace engine {

std::unique_ptr<HttpBackend> Http::CreatePlatformBackend() { return std::make_unique<CurlHttpBackend>(); }

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr int kIdleWaitMs = 1000;  // a wake-up ends the wait at once; this only bounds it

// One transfer, owned by the worker thread.
struct Transfer {
  HttpBackend::RequestId id = 0;
  CURL* easy = nullptr;
  size_t maxBody = 0;
  // Set by OnBody when it stops the transfer itself, so that Finish can name the length instead of
  // reporting a bare write error.
  bool tooLong = false;
  std::string body;
  std::string statusLine;
  char error[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The limit is inclusive: with maxBody 1000 and 900 bytes held, a chunk of 100 still fits, while
  // one of 101 ends the transfer. Nothing of the refused chunk is kept.
  if (t->body.size() + n > t->maxBody) {
    t->tooLong = true;
    return 0;  // anything but n ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // libcurl's header data has no terminating zero, so the view takes its length from n.
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    t->statusLine = line;  // the last answer's line wins: redirects come before it
  }
  return n;
}

// False when libcurl would not take an option the safety rests on.
bool Configure(Transfer& t, const std::string& url, const HttpGetOptions& options) {
  CURL* e = t.easy;
  // These five are checked one by one because a libcurl that lacks an option returns an error and
  // carries on without it. The first failure skips the rest, and Begin then reports the request as
  // failed instead of running it.
  bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  if (!ok) return false;
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Paddy");
  // This can refuse an answer by its announced length before the body arrives; OnBody counts the
  // bytes that really come, for answers that announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  if (options.timeoutSeconds > 0) {
    // Rounds to the nearest millisecond: 2.5 s gives 2500. A tiny limit such as 0.0001 s rounds to
    // 0, which libcurl reads as no limit, so it is raised to 1 ms.
    const long ms = static_cast<long>(options.timeoutSeconds * 1000.0 + 0.5);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms > 0 ? ms : 1L);
  }
  // From here libcurl holds raw pointers into `t`, so the Transfer must stay at its address until
  // its easy handle is cleaned up.
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  return true;
}

HttpResponse Failure(std::string error) {
  HttpResponse r;
  r.networkError = true;
  r.error = std::move(error);
  return r;
}

}  // namespace

struct CurlHttpBackend::Worker {
  struct Queued {
    RequestId id;
    std::string url;
    HttpGetOptions options;
  };

  CURLM* multi = nullptr;
  std::thread thread;

  // Shared with the main thread, under the mutex.
  std::mutex mutex;
  std::vector<Queued> toStart;
  std::vector<RequestId> toCancel;
  std::vector<Completion> done;
  bool stop = false;
  bool stopped = false;  // main thread only

  // The worker thread's own.
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;

  void Run() {
    for (;;) {
      std::vector<Queued> starting;
      std::vector<RequestId> cancelling;
      {
        // The lock covers just the swap. Network work runs without it, so the main thread never
        // waits on a transfer.
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        starting.swap(toStart);
        cancelling.swap(toCancel);
      }
      for (Queued& q : starting) Begin(q);
      // Cancellations come after starts, so a request queued and cancelled within the same round
      // is found in `transfers` and dropped.
      for (RequestId id : cancelling) Drop(id);
      int running = 0;
      // Does what can be done now without blocking; the waiting happens in curl_multi_poll below.
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        // Handle and result are read out of the message before Finish runs, because removing the
        // handle from the multi handle invalidates the message.
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
      }
      // A wake-up sent before this call is remembered and ends it at once, so a request queued
      // since the swap does not sit out the wait.
      curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Cut off whatever is still under way.
    while (!transfers.empty()) Drop(transfers.begin()->first);
  }

  void Report(RequestId id, HttpResponse response) {
    std::lock_guard<std::mutex> lock(mutex);
    done.push_back(Completion{id, std::move(response)});
  }

  void Begin(Queued& q) {
    auto t = std::make_unique<Transfer>();
    t->id = q.id;
    t->maxBody = q.options.maxBodyBytes;
    t->easy = curl_easy_init();
    // A request that fails during set-up still gets its Completion, by the same way as a finished
    // one.
    if (!t->easy) return Report(q.id, Failure("the download could not be set up"));
    if (!Configure(*t, q.url, q.options)) {
      curl_easy_cleanup(t->easy);
      return Report(q.id, Failure("this libcurl cannot restrict downloads to http and https"));
    }
    if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
      curl_easy_cleanup(t->easy);
      return Report(q.id, Failure("the download could not be started"));
    }
    // The map owns the Transfer through a pointer, so growing the map does not move the object
    // libcurl points into.
    transfers[q.id] = std::move(t);
  }

  void Drop(RequestId id) {
    auto it = transfers.find(id);
    // An id that is not under way is ignored, such as one that finished before its cancellation
    // was read. Its answer may already be in `done`, and Cancel does not take it out.
    if (it == transfers.end()) return;
    // The easy handle must leave the multi handle before it is cleaned up, and the Transfer with
    // its error buffer goes last.
    curl_multi_remove_handle(multi, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers.erase(it);
  }

  void Finish(CURL* easy, CURLcode code) {
    Transfer* t = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) return;
    HttpResponse r;
    if (code != CURLE_OK) {
      r.networkError = true;
      if (t->tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is longer than " + std::to_string(t->maxBody) + " bytes";
      } else {
        r.error = t->error[0] ? t->error : curl_easy_strerror(code);
      }
    } else {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
      r.statusLine = t->statusLine;
      r.body = std::move(t->body);
      // An HTTP error status is still a completed transfer: a 404 leaves networkError unset and
      // keeps the body, with the status line as the error text.
      if (r.status >= 400) r.error = r.statusLine.empty() ? "HTTP " + std::to_string(r.status) : r.statusLine;
    }
    // Drop frees the Transfer, so the id is copied first; `r` already holds its own body and
    // texts.
    const RequestId id = t->id;
    Drop(id);
    Report(id, std::move(r));
  }
};

CurlHttpBackend::CurlHttpBackend() : mWorker(std::make_unique<Worker>()) {
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  mWorker->multi = curl_multi_init();
  // Without a multi handle no thread starts, and Start answers each request with a failure. The
  // raw pointer stays valid because the destructor joins the thread before mWorker is released.
  if (mWorker->multi) mWorker->thread = std::thread([w = mWorker.get()] { w->Run(); });
}

CurlHttpBackend::~CurlHttpBackend() { Shutdown(); }

void CurlHttpBackend::Start(RequestId id, const std::string& url, const HttpGetOptions& options) {
  Worker& w = *mWorker;
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.stopped || !w.multi) {
      w.done.push_back(Completion{id, Failure("the download service is not running")});
      return;
    }
    w.toStart.push_back(Worker::Queued{id, url, options});
  }
  curl_multi_wakeup(w.multi);
}

void CurlHttpBackend::Cancel(RequestId id) {
  Worker& w = *mWorker;
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.stopped || !w.multi) return;
    w.toCancel.push_back(id);
  }
  curl_multi_wakeup(w.multi);
}

std::vector<HttpBackend::Completion> CurlHttpBackend::TakeCompleted() {
  std::vector<Completion> out;
  std::lock_guard<std::mutex> lock(mWorker->mutex);
  out.swap(mWorker->done);
  return out;
}

void CurlHttpBackend::Shutdown() {
  Worker& w = *mWorker;
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    // Makes a second call harmless, as when the destructor follows an explicit Shutdown.
    if (w.stopped) return;
    w.stopped = true;
    w.stop = true;
    w.toStart.clear();
    w.toCancel.clear();
  }
  if (w.multi) curl_multi_wakeup(w.multi);
  // Joined without the mutex held: the worker needs it to see `stop` and to report, so holding it
  // here would deadlock. Run drops its remaining transfers before it returns, which leaves the
  // multi handle empty for the cleanup.
  if (w.thread.joinable()) w.thread.join();
  if (w.multi) curl_multi_cleanup(w.multi);
  w.multi = nullptr;
  // Discards answers that were never collected, including those the worker added before it ended.
  std::lock_guard<std::mutex> lock(w.mutex);
  w.done.clear();
}

}  // namespace engine

#endif  // !__EMSCRIPTEN__
