/*
 * Runs downloads against a real HTTP server on the loopback address and checks what a caller gets:
 * the success flag, the text or picture, the number of callbacks and the error lines. A load
 * starts a request, the fixture then plays frames until the callback has added an entry to `texts`
 * or `textures`, and the test reads that entry. Several tests play further frames afterwards, so
 * that a second callback would show up. The text time-out and the HTTP service are global, so the
 * fixture puts them back after each test. The last test needs no server and checks the Base64
 * decoder.
 */
#include "game/services/download_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/game_loop.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"
#include "support/loopback_http_server.h"
#include "support/test_png.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Reply = LoopbackHttpServer::Reply;
Reply Ok(std::string body, std::chrono::milliseconds delay = 0ms) { return LoopbackHttpServer::Ok(std::move(body), delay); }
Reply Status(int status, std::string reason, std::string body = "") {
  return LoopbackHttpServer::Status(status, std::move(reason), std::move(body));
}

// One text callback as it arrived. The frame flag and the thread are sampled inside the callback,
// because they can't be found out afterwards.
struct TextCall {
  bool success;
  std::string text;
  bool inFrame;
  bool onMainThread;
};
// Holding the shared pointer keeps the picture alive after the callback has returned; it is
// expected to be null for a failed download.
struct TextureCall {
  bool success;
  std::shared_ptr<engine::PixelImage> texture;
};

// A fresh world, a loopback server, a short text time-out and a fresh HTTP backend per test.
class DownloadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("no_proxy", "127.0.0.1", 1);  // a proxy of the machine must not see loopback requests
    // Tests whose server answers late on purpose raise this before they load, or they would see a
    // time-out instead of what they are after.
    DownloadManager::textTimeout = 0.3f;
  }
  // The fixture's members are destroyed after TearDown, so the HTTP service stops while the server
  // and the vectors that the callbacks write to still exist.
  void TearDown() override {
    engine::GameLoop::ResetWorld();
    engine::Http::Shutdown();
    DownloadManager::textTimeout = 5;
  }

  // Frames (with a little real time between them: the worker runs meanwhile) until `done`; false
  // when it has not happened within the limit.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    const auto end = Clock::now() + limit;
    // The condition is tested before the clock, so a result that came with the last frame still
    // counts.
    while (!done()) {
      if (Clock::now() > end) return false;
      world.Frame();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Plays frames for the whole span without looking for a result. Called after the first callback,
  // it gives a wrongly repeated one the time to arrive.
  void FramesFor(std::chrono::milliseconds span) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
      world.Frame();
      std::this_thread::sleep_for(1ms);
    }
  }

  // The callback captures the fixture, so it must not run after the test has ended; TearDown sees
  // to that by shutting the HTTP service down.
  void LoadText(const std::string& url) {
    DownloadManager::LoadText(url, [this](bool ok, const std::string& text) {
      texts.push_back({ok, text, engine::GameLoop::inFrame(), std::this_thread::get_id() == mainThread});
    });
  }
  void LoadTexture(const std::string& url) {
    DownloadManager::LoadTexture(url, [this](bool ok, std::shared_ptr<engine::PixelImage> t) {
      textures.push_back({ok, std::move(t)});
    });
  }
  bool OneText() { return FramesUntil([this] { return !texts.empty(); }); }
  bool OneTexture() { return FramesUntil([this] { return !textures.empty(); }); }

  engine::TestWorld world;
  LoopbackHttpServer server;
  engine::LogCapture log;
  std::vector<TextCall> texts;
  std::vector<TextureCall> textures;
  // Set while the fixture is constructed, which happens on the thread that later runs the test
  // body and its frames.
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DownloadManagerTest, TextComesBackOnTheMainThreadInsideAFrame) {
  // Text outside ASCII shows that the UTF-8 bytes pass through unchanged.
  server.Route("/notice.txt", Ok("今天稻谷大丰收"));
  LoadText(server.Url("/notice.txt"));
  EXPECT_EQ(DownloadManager::Instance().gameObject()->name(), "[DownloadManager]");
  EXPECT_TRUE(DownloadManager::Instance().gameObject()->dontDestroyOnLoad());
  ASSERT_TRUE(OneText());
  FramesFor(50ms);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].success);
  EXPECT_EQ(texts[0].text, "今天稻谷大丰收");
  EXPECT_TRUE(texts[0].inFrame);
  EXPECT_TRUE(texts[0].onMainThread);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(DownloadManagerTest, TextWithAnHttpErrorFailsOnceWithAnEmptyTextAndLogsTheStatus) {
  // The answer has a body on purpose: "error page" must not reach the callback as if it were the
  // text.
  server.Route("/gone.txt", Status(404, "Not Found", "error page"));
  LoadText(server.Url("/gone.txt"));
  ASSERT_TRUE(OneText());
  FramesFor(50ms);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FALSE(texts[0].success);
  EXPECT_EQ(texts[0].text, "");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"HTTP/1.1 404 Not Found"});
}

TEST_F(DownloadManagerTest, TextFromAServerSlowerThanTheTimeOutFails) {
  // The time-out is 0.3 s and the answer takes 4 s. The 3 s limit below lies between the two, so
  // passing it shows which one ended the download.
  server.Route("/slow.txt", Ok("too late", 4000ms));
  const auto start = Clock::now();
  LoadText(server.Url("/slow.txt"));
  ASSERT_TRUE(OneText());
  EXPECT_LT(Clock::now() - start, 3000ms);  // the time-out, not the answer, ended it
  EXPECT_FALSE(texts[0].success);
  EXPECT_EQ(texts[0].text, "");
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("timed out"), std::string::npos)
      << log.Texts(engine::LogLevel::Error)[0];
}

TEST_F(DownloadManagerTest, PicturesSucceedOnlyWhenTheAnswerIsGoodAndDecodes) {
  struct Case {
    const char* path;
    Reply reply;
    bool success;
    const char* error;  // the error line, "" for none
  };
  // The first 40 bytes of a PNG take in its 8-byte signature and 25-byte header chunk, so
  // "/cut.png" looks like a picture at its start and fails when the data runs out. Both error
  // statuses are reported by their status line, whether or not the body would decode.
  const Case cases[] = {
      {"/ok.png", Ok(TestPng2x1()), true, ""},
      {"/page.png", Ok("<html>not a picture</html>"), false,
       "the downloaded answer is not a PNG or JPEG picture"},
      {"/cut.png", Ok(TestPng2x1().substr(0, 40)), false,
       "the downloaded answer is not a PNG or JPEG picture"},
      // An error page that happens to be a picture is still an error.
      {"/missing.png", Status(404, "Not Found", TestPng2x1()), false,
       "HTTP/1.1 404 Not Found"},
      {"/broken.png", Status(500, "Internal Server Error"), false,
       "HTTP/1.1 500 Internal Server Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Route(c.path, c.reply);
    // The cases share one fixture. With the last case's entry left in place, OneTexture would
    // return at once and the checks would read the old result.
    textures.clear();
    log.Clear();
    LoadTexture(server.Url(c.path));
    ASSERT_TRUE(OneTexture());
    FramesFor(20ms);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].success, c.success);
    // The flag and the pointer must agree: a picture exists exactly when success is reported.
    EXPECT_EQ(textures[0].texture != nullptr, c.success);
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    if (*c.error) {
      EXPECT_EQ(errors, std::vector<std::string>{c.error});
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

TEST_F(DownloadManagerTest, APictureIsReadablePixelByPixel) {
  server.Route("/ok.png", Ok(TestPng2x1()));
  LoadTexture(server.Url("/ok.png"));
  ASSERT_TRUE(OneTexture());
  ASSERT_TRUE(textures[0].texture);
  const engine::PixelImage& image = *textures[0].texture;
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 1);
  EXPECT_EQ(image.At(0, 0), engine::Color32(255, 0, 0, 255));
  // Blue stays at 255 although alpha is 128, so colours are not multiplied by their alpha.
  EXPECT_EQ(image.At(1, 0), engine::Color32(0, 0, 255, 128));
}

TEST_F(DownloadManagerTest, ARedirectToALocalFileFailsAndNamesOnlyTheScheme) {
  Reply redirect = Status(302, "Found");
  // The first address is plain HTTP and passes the check on the address itself, so this covers the
  // check on where a redirect leads.
  redirect.headers = {{"Location", "file:///etc/hostname"}};
  server.Route("/to-file", redirect);
  LoadText(server.Url("/to-file"));
  LoadTexture(server.Url("/to-file"));
  ASSERT_TRUE(OneText());
  ASSERT_TRUE(OneTexture());
  EXPECT_FALSE(texts[0].success);
  EXPECT_EQ(texts[0].text, "");
  EXPECT_FALSE(textures[0].success);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);  // the picture's network failure stays quiet
  EXPECT_NE(errors[0].find("file"), std::string::npos) << errors[0];
  // The scheme may be logged, the path behind it may not.
  EXPECT_EQ(errors[0].find("/etc/hostname"), std::string::npos) << errors[0];
}

TEST_F(DownloadManagerTest, AddressesThatAreNotHttpAreRefusedBeforeAnyRequest) {
  struct Case {
    std::string url;
    std::string scheme;
  };
  const Case cases[] = {
      {"file:///etc/hostname", "file"},
      {"FILE:///etc/hostname", "file"},
      {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/secret", "ftp"},
      {"gopher://127.0.0.1/x", "gopher"},
      {"javascript:alert(1)", "javascript"},
      {"127.0.0.1:" + std::to_string(server.port()) + "/notice.txt", ""},
      {"localhost:" + std::to_string(server.port()) + "/notice.txt", "localhost"},
      {"/etc/hostname", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    texts.clear();
    textures.clear();
    log.Clear();
    LoadText(c.url);
    LoadTexture(c.url);
    ASSERT_TRUE(OneText());
    ASSERT_TRUE(OneTexture());
    EXPECT_FALSE(texts[0].success);
    EXPECT_EQ(texts[0].text, "");
    EXPECT_FALSE(textures[0].success);
    const std::string refusal = engine::Http::RefusalText(c.scheme);
    // The same line twice: once for the text, once for the picture.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{refusal, refusal}));
    // An empty string is found in any text at position 0, so the check would fail for the empty
    // address.
    if (!c.url.empty()) {
      EXPECT_EQ(refusal.find(c.url), std::string::npos);
    }
  }
  // The bare address and the localhost one carry this server's own port, so a request sent to them
  // in spite of the refusal would be counted here.
  EXPECT_EQ(server.requestsSeen(), 0);
}

TEST_F(DownloadManagerTest, ThreeDownloadsAtOnceEachReachTheirOwnCallback) {
  // The slowest answer takes 150 ms, so 3 s leaves far more room than the fixture's 0.3 s.
  DownloadManager::textTimeout = 3;  // read when a download starts
  std::vector<std::string> got(3);
  int calls = 0;
  for (int i = 0; i < 3; ++i) {
    const std::string path = "/part" + std::to_string(i);
    // The first answers last, so the answers come back out of order.
    server.Route(path, Ok("part " + std::to_string(i), std::chrono::milliseconds(150 - 50 * i)));
    // The index is captured by value because the loop variable is gone when the callbacks run.
    // Each writes to its own slot, so a swapped answer shows up as the wrong text there.
    DownloadManager::LoadText(server.Url(path), [&, i](bool ok, const std::string& text) {
      ++calls;
      got[i] = ok ? text : "failed";
    });
  }
  ASSERT_TRUE(FramesUntil([&] { return calls == 3; }));
  FramesFor(50ms);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(got, (std::vector<std::string>{"part 0", "part 1", "part 2"}));
}

TEST_F(DownloadManagerTest, NoCallbackAfterTheManagerOrTheHttpServiceIsShutDown) {
  server.Route("/slow.txt", Ok("too late", 3000ms));
  // Longer than the server's 3 s, so the text download is still waiting when the shutdown comes
  // and its time-out can't be what ends it.
  DownloadManager::textTimeout = 10;
  const std::function<void()> shutdowns[] = {
      [] {
        engine::Application::Quit();  // the manager's object goes, and its downloads with it
        engine::GameLoop::FlushDestroyed();
      },
      [] { engine::Http::Shutdown(); },
  };
  int seen = 0;
  for (const auto& shutdown : shutdowns) {
    LoadText(server.Url("/slow.txt"));
    LoadTexture(server.Url("/slow.txt"));
    // The server's count runs on over both rounds: 2 requests after the first, 4 after the second.
    // Waiting for it makes sure that the shutdown meets downloads already under way.
    seen += 2;
    ASSERT_TRUE(FramesUntil([&] { return server.requestsSeen() == seen; }));
    const auto start = Clock::now();
    shutdown();
    world.Frame();
    // The answers are 3 s away, so finishing within 1 s means the shutdown drops the downloads and
    // does not wait for them.
    EXPECT_LT(Clock::now() - start, 1000ms);
    EXPECT_EQ(engine::Http::pendingCount(), 0u);
    FramesFor(100ms);
    engine::Application::Reset();
  }
  // Neither list is cleared between the rounds, so one check covers both ways of shutting down.
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(textures.empty());
}

TEST_F(DownloadManagerTest, Base64DecodesToItsBytes) {
  struct Case {
    const char* in;
    std::string out;
    bool logged;
  };
  // Four digits carry three bytes, and each "=" takes one away: "TWE=" gives the two bytes of
  // "Ma". Spaces and line breaks are skipped before grouping, so "TW Fu\r\nTWE=" is read as "TWFu"
  // and "TWE=". The string with a zero byte needs its explicit length of 2, or it would end at
  // that byte.
  const Case cases[] = {
      {"", "", false},
      {"TWFu", "Man", false},
      {"TWE=", "Ma", false},
      {"TQ==", "M", false},
      {"5LuK5aSp", "今天", false},
      {"TW Fu\r\nTWE=", "ManMa", false},
      {"AP8=", std::string("\0\xff", 2), false},
      {"TWF", "", true},     // not a whole group
      {"TW=u", "", true},    // padding inside
      {"T===", "", true},    // too much padding
      {"TWFu!", "", true},   // not a digit
      {"TWE=TWFu", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    log.Clear();
    EXPECT_EQ(DownloadManager::ConvertBase64String(c.in), c.out);
    // Empty input and broken input both give an empty string; the log line is what tells them
    // apart.
    EXPECT_EQ(log.Contains("ConvertBase64String: the text is not Base64"), c.logged);
  }
}

}  // namespace
