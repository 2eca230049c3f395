/*
 * Serves canned replies to local clients from background threads. The constructor binds and starts
 * an acceptor thread, which hands each accepted socket to a new thread; that thread reads the
 * request head, looks up the path and sends the stored reply. The route table and the wake-up for
 * delayed replies share one mutex, while the stop flag and request count are atomic. Stopping
 * joins the acceptor first and the connection threads after it.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int kPollMs = 20;           // how often the acceptor looks at the stop flag
constexpr int kReadHeadMs = 2000;     // a client that sends no request head in time is dropped
constexpr size_t kMaxHead = 16 * 1024;

// send may take only part of the data, so the loop resumes at the first unsent byte. MSG_NOSIGNAL
// turns a write to a closed connection into an error return; otherwise SIGPIPE could end the whole
// test process.
void SendAll(int socket, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

// The request head up to the blank line; empty when the client sends none in time.
std::string ReadHead(int socket) {
  std::string head;
  char buffer[2048];
  // One deadline covers the whole head, so a slow sender cannot restart the wait with each piece:
  // bytes arriving after 1500 ms leave about 500 ms for the rest.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadHeadMs);
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHead) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd p{socket, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
    const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
    if (n <= 0) return "";
    head.append(buffer, static_cast<size_t>(n));
  }
  return head;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  mListen = ::socket(AF_INET, SOCK_STREAM, 0);
  if (mListen < 0) throw std::runtime_error("LoopbackHttpServer: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  socklen_t length = sizeof address;
  if (::bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(mListen, 16) != 0 ||
      ::getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(mListen);
    throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
  }
  // getsockname has replaced the zero port with the one the system chose. The acceptor starts last
  // because it uses mListen at once.
  mPort = ntohs(address.sin_port);
  mAcceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Route(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mMutex);
  mRoutes[path] = std::move(reply);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

void LoopbackHttpServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // The flag changes under the mutex so that WaitOrStop cannot miss the notification between
    // checking it and going to sleep. The lock ends before the joins, since connection threads
    // need it to finish.
    if (mStopping.exchange(true)) return;
  }
  mStopped.notify_all();
  if (mAcceptor.joinable()) mAcceptor.join();
  for (std::thread& t : mConnections) t.join();  // the acceptor no longer adds any
  mConnections.clear();
  ::close(mListen);
}

void LoopbackHttpServer::AcceptLoop() {
  while (!mStopping) {
    pollfd p{mListen, POLLIN, 0};
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const int client = ::accept(mListen, nullptr, nullptr);
    if (client < 0) continue;
    mConnections.emplace_back([this, client] { Serve(client); });
  }
}

bool LoopbackHttpServer::WaitOrStop(std::chrono::milliseconds delay) {
  std::unique_lock<std::mutex> lock(mMutex);
  return !mStopped.wait_for(lock, delay, [this] { return mStopping.load(); });
}

void LoopbackHttpServer::Serve(int socket) {
  const std::string head = ReadHead(socket);
  if (!head.empty()) {
    ++mRequests;
    // "GET /path HTTP/1.1"
    const size_t start = head.find(' ');
    const size_t end = start == std::string::npos ? std::string::npos : head.find(' ', start + 1);
    // For "GET /a.txt HTTP/1.1" start is 3 and end is 10, giving the six characters "/a.txt".
    const std::string path = end == std::string::npos ? "" : head.substr(start + 1, end - start - 1);
    Reply reply{404, "Not Found", "not found", {}, std::chrono::milliseconds(0)};
    {
      std::lock_guard<std::mutex> lock(mMutex);
      auto it = mRoutes.find(path);
      // The reply is copied so the lock can be released before WaitOrStop, which takes the same
      // non-recursive mutex.
      if (it != mRoutes.end()) reply = it->second;
    }
    if (reply.delay.count() == 0 || WaitOrStop(reply.delay)) {
      std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
      for (const auto& [name, value] : reply.headers) answer += name + ": " + value + "\r\n";
      answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
      answer += reply.body;
      SendAll(socket, answer);
    }
  }
  ::close(socket);
}
