/*
 * Runs HTTP requests end to end against a loopback server and checks what the caller gets back. A
 * test starts a request, pumps frames until it reports done, because answers are delivered by the
 * frame loop, and only then reads the response. The backend and the pending count are static state
 * shared between tests, so the fixture shuts Http down after each of its tests and the backend
 * test removes the backend it installs. The TLS case runs openssl in child processes and expects
 * the download to be refused.
 */
#include "engine/http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <filesystem>

#include "engine/game_loop.h"
#include "engine/testing.h"
#include "engine/unavailable_http_backend.h"
#include "support/loopback_http_server.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using engine::Http;
using engine::HttpRequest;

// TearDown runs before the members are destroyed, so Http shuts down while the server and the
// world still exist.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("no_proxy", "127.0.0.1", 1); }
  void TearDown() override { Http::Shutdown(); }

  // Frames until the request is done; false when it is not within 5 s.
  bool FramesUntilDone(const HttpRequest& request) {
    const auto end = Clock::now() + 5000ms;
    // Doneness is tested before the deadline, so a request finished by the last frame counts even
    // if the time has just run out.
    while (!request.isDone()) {
      if (Clock::now() > end) return false;
      world.Frame();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  engine::TestWorld world;
  LoopbackHttpServer server;
};

TEST(HttpUrlTest, OnlyHttpAndHttpsAddressesAreAllowed) {
  struct Case {
    const char* url;
    bool allowed;
    const char* scheme;
  };
  // The third field is the scheme reported for a refused address. It stays empty when the address
  // is allowed or has no well-formed scheme: a leading space or digit spoils it, while "svn+ssh"
  // is valid. "http:example.org" is refused although its scheme is fine, because the two slashes
  // are missing.
  const Case cases[] = {
      {"http://example.org/a.txt", true, ""},
      {"https://example.org/a.png?token=1", true, ""},
      {"HTTPS://example.org/", true, ""},
      {"http:example.org", false, "http"},
      {"file:///etc/passwd", false, "file"},
      {"File:/etc/passwd", false, "file"},
      {"ftp://example.org/", false, "ftp"},
      {"dict://example.org/", false, "dict"},
      {"svn+ssh://example.org/", false, "svn+ssh"},
      {"data:text/plain,hi", false, "data"},
      {" http://example.org/", false, ""},
      {"example.org/a.txt", false, ""},
      {"//example.org/a.txt", false, ""},
      {"1http://example.org/", false, ""},
      {"http", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Starts with a leftover value so that the check also proves the call clears the string when
    // it has no scheme to report.
    std::string scheme = "stale";
    EXPECT_EQ(Http::IsAllowedUrl(c.url, &scheme), c.allowed);
    EXPECT_EQ(scheme, c.scheme);
  }
}

TEST_F(HttpTest, TheFrameLoopDeliversTheAnswerWithItsStatus) {
  server.Route("/a.txt", LoopbackHttpServer::Ok("hello"));
  auto request = HttpRequest::Get(server.Url("/a.txt"));
  // No frame has run yet, so the request must still be open however quickly the server answers.
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(Http::pendingCount(), 1u);
  ASSERT_TRUE(FramesUntilDone(*request));
  EXPECT_TRUE(request->response().ok());
  EXPECT_EQ(request->response().status, 200);
  EXPECT_EQ(request->response().statusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(request->response().body, "hello");
  EXPECT_EQ(request->response().error, "");
  EXPECT_EQ(Http::pendingCount(), 0u);
}

TEST_F(HttpTest, ARedirectIsFollowedOnlyToHttp) {
  LoopbackHttpServer::Reply toText = LoopbackHttpServer::Status(301, "Moved Permanently");
  // A relative target, which has to be resolved against the address of the server that sent it.
  toText.headers = {{"Location", "/a.txt"}};
  server.Route("/old", toText);
  server.Route("/a.txt", LoopbackHttpServer::Ok("moved here"));
  LoopbackHttpServer::Reply toFile = LoopbackHttpServer::Status(302, "Found");
  toFile.headers = {{"Location", "file:///etc/hostname"}};
  server.Route("/to-file", toFile);

  auto followed = HttpRequest::Get(server.Url("/old"));
  auto refused = HttpRequest::Get(server.Url("/to-file"));
  ASSERT_TRUE(FramesUntilDone(*followed));
  ASSERT_TRUE(FramesUntilDone(*refused));
  EXPECT_EQ(followed->response().body, "moved here");
  // The status line belongs to the last answer, not to the 301 that led there.
  EXPECT_EQ(followed->response().statusLine, "HTTP/1.1 200 OK");
  EXPECT_TRUE(refused->response().networkError);
  EXPECT_EQ(refused->response().body, "");
  EXPECT_NE(refused->response().error.find("\"file\""), std::string::npos) << refused->response().error;
}

TEST_F(HttpTest, AnAnswerLongerThanTheLimitFails) {
  // The body is five times the limit set below, and none of it may reach the caller, not even the
  // first 1000 bytes.
  server.Route("/big", LoopbackHttpServer::Ok(std::string(5000, 'x')));
  engine::HttpGetOptions options;
  options.maxBodyBytes = 1000;
  auto request = HttpRequest::Get(server.Url("/big"), options);
  ASSERT_TRUE(FramesUntilDone(*request));
  EXPECT_TRUE(request->response().networkError);
  EXPECT_EQ(request->response().body, "");
  EXPECT_EQ(request->response().error, "the answer is longer than 1000 bytes");
}

TEST_F(HttpTest, NoServerIsANetworkError) {
  // Starting and stopping a second server yields an address with a port that was just in use and
  // now has no listener.
  LoopbackHttpServer gone;
  const std::string url = gone.Url("/a.txt");
  gone.Stop();
  auto request = HttpRequest::Get(url);
  ASSERT_TRUE(FramesUntilDone(*request));
  EXPECT_TRUE(request->response().networkError);
  EXPECT_FALSE(request->response().error.empty());
  // The message must not repeat the path of the requested address.
  EXPECT_EQ(request->response().error.find("/a.txt"), std::string::npos) << request->response().error;
}

TEST_F(HttpTest, AnAbortedOrDroppedRequestNeverFinishes) {
  server.Route("/a.txt", LoopbackHttpServer::Ok("hello", 100ms));
  auto aborted = HttpRequest::Get(server.Url("/a.txt"));
  // The returned handle is a temporary that dies at the end of this statement, which must cancel
  // the request. That is why the count below is 0 and not 1.
  HttpRequest::Get(server.Url("/a.txt"));  // dropped at once
  aborted->Abort();
  EXPECT_EQ(Http::pendingCount(), 0u);
  // Started last with the same 100 ms delay, so once it is done the two cancelled requests have
  // had time to be answered as well. The extra frames give a late delivery its chance to show.
  auto control = HttpRequest::Get(server.Url("/a.txt"));
  ASSERT_TRUE(FramesUntilDone(*control));
  world.Frames(5);
  EXPECT_FALSE(aborted->isDone());
}

TEST_F(HttpTest, ShutdownCutsOffRequestsAndANewRequestStartsAFreshBackend) {
  server.Route("/slow", LoopbackHttpServer::Ok("late", 3000ms));
  server.Route("/a.txt", LoopbackHttpServer::Ok("hello"));
  auto pending = HttpRequest::Get(server.Url("/slow"));
  // Waits up to 2 s for the request to reach the server, so that Shutdown interrupts a transfer
  // under way and not one still waiting to start.
  const auto seen = Clock::now() + 2000ms;
  while (server.requestsSeen() == 0 && Clock::now() < seen) std::this_thread::sleep_for(1ms);
  const auto start = Clock::now();
  Http::Shutdown();
  // The answer is due after 3000 ms, so a return within 1000 ms shows that the transfer was cut
  // off.
  EXPECT_LT(Clock::now() - start, 1000ms);  // the worker does not wait for the answer
  EXPECT_EQ(Http::pendingCount(), 0u);
  auto after = HttpRequest::Get(server.Url("/a.txt"));
  ASSERT_TRUE(FramesUntilDone(*after));
  EXPECT_EQ(after->response().body, "hello");
  EXPECT_FALSE(pending->isDone());
}

// A program started with an argument list (no shell), ended by its id when the test is done.
class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> args) {
    // argv points into the strings of args, which is taken by value and so outlives the spawn
    // call. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawnp returns an error number and not -1, so anything but 0 is a failure. An id of 0
    // marks that there is no child to signal or wait for.
    if (posix_spawnp(&mPid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) mPid = 0;
  }
  ~ChildProcess() {
    if (mPid <= 0) return;
    kill(mPid, SIGTERM);
    // Collects the ended child, which would otherwise stay behind as a zombie.
    waitpid(mPid, nullptr, 0);
  }
  bool started() const { return mPid > 0; }
  // Waits for the program to end; its exit status, or -1.
  int Wait() {
    int status = 0;
    // Clears the id before waiting, so the destructor can't signal an id that the system may have
    // given to another process. A second call returns -1.
    const pid_t pid = std::exchange(mPid, 0);
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    // A program ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t mPid = 0;
};

// Binds with port 0, which makes the system pick a free port, then reads the choice back with
// getsockname. The port is in network byte order until ntohs converts it.
int FreeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  close(s);
  return ntohs(a.sin_port);
}

// Only opens and closes a TCP connection, without a TLS handshake, so true means that something
// listens on the port.
bool Accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// A TLS server whose certificate nobody vouches for (made by the test): the download must refuse it.
TEST_F(HttpTest, AnHttpsServerWithAnUntrustedCertificateIsRefused) {
  if (system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
  const std::filesystem::path folder = MakeTempFolder("paddy-tls");
  // Declared before the child processes, so it is destroyed after them and the folder outlives the
  // server that uses its files.
  struct RemoveAfter {
    std::filesystem::path path;
    ~RemoveAfter() { std::filesystem::remove_all(path); }
  } removeAfter{folder};
  const std::string key = (folder / "key.pem").string(), cert = (folder / "cert.pem").string();
  ChildProcess make({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                     "subjectAltName=IP:127.0.0.1"});
  // The key and certificate must be complete before the server is started with them.
  ASSERT_EQ(make.Wait(), 0);
  const int port = FreeLoopbackPort();
  {
    ChildProcess tls({"openssl", "s_server", "-quiet", "-www", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
                      cert, "-key", key});
    ASSERT_TRUE(tls.started());
    // A started process may not be listening yet, so the port is polled for up to 5 s before the
    // request is made.
    const auto end = Clock::now() + 5000ms;
    while (!Accepts(port) && Clock::now() < end) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(Accepts(port));
    auto request = HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(FramesUntilDone(*request));
    EXPECT_TRUE(request->response().networkError);
    EXPECT_EQ(request->response().body, "");
    EXPECT_NE(request->response().error.find("certificate"), std::string::npos) << request->response().error;
  }
}

}  // namespace

namespace {

// Uses no fixture, so it needs its own world and has to clean up the backend itself. One frame
// must be enough to finish the request.
TEST(HttpBackendTest, ABuildWithoutAClientFailsEveryRequestAtOnce) {
  engine::TestWorld world;
  Http::SetBackend(std::make_unique<engine::UnavailableHttpBackend>());
  auto request = HttpRequest::Get("https://example.org/a.txt");
  world.Frame();
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->response().networkError);
  EXPECT_EQ(request->response().error, engine::UnavailableHttpBackend::kError);
  // Takes the backend out again, since it is static and would otherwise outlive this test.
  Http::SetBackend(nullptr);
}

}  // namespace
