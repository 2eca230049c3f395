#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for download tests: a free port, fixed answers by path, one
// thread per connection, every connection closed after its answer. Unknown paths answer 404.
// Stopping (the destructor) ends answers that are still waiting at once.
//   LoopbackHttpServer server;
//   server.Route("/a.txt", LoopbackHttpServer::Ok("hello"));
//   DownloadManager::LoadText(server.Url("/a.txt"), ...);
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // Content-Length is added
    std::chrono::milliseconds delay{0};                          // before the answer is sent
  };

  static Reply Ok(std::string body, std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    Reply r;
    r.body = std::move(body);
    r.delay = delay;
    return r;
  }
  static Reply Status(int status, std::string reason, std::string body = "") {
    Reply r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    return r;
  }

  LoopbackHttpServer();  // throws std::runtime_error when no socket can be opened
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Route(const std::string& path, Reply reply);
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  int port() const { return mPort; }
  // Requests whose head was read, all paths.
  int requestsSeen() const { return mRequests.load(); }
  void Stop();

 private:
  void AcceptLoop();
  void Serve(int socket);
  bool WaitOrStop(std::chrono::milliseconds delay);

  int mListen = -1;
  int mPort = 0;
  std::atomic<bool> mStopping{false};
  std::atomic<int> mRequests{0};
  std::mutex mMutex;
  std::condition_variable mStopped;
  std::map<std::string, Reply> mRoutes;
  std::thread mAcceptor;
  std::vector<std::thread> mConnections;  // joined on stop
};
