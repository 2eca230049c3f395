// Opening links: the opener gets the link as one argument, never through a shell, and tests can
// catch the call.
#include "engine/open_url.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;

struct OpenUrlTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = MakeTempFolder("paddy-url");
  }
  void TearDown() override {
    // The handler and the opener program are static, so they are put back for the next test. This
    // matters for the handler, which may hold a reference to a local of the test.
    engine::OpenUrl::SetHandler(nullptr);
    engine::OpenUrl::SetOpenerProgram("xdg-open");
    fs::remove_all(dir);
  }
  // An opener that writes how many arguments it got and the first one.
  fs::path FakeOpener() {
    // The script writes to got.tmp and then renames it to got, so a reader that sees got finds the
    // whole text. The stream is a temporary and closes at the end of its statement, before the
    // script is run.
    const fs::path script = dir / "opener";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" << (dir / "got.tmp").string()
                          << "\"\nmv \"" << (dir / "got.tmp").string() << "\" \"" << (dir / "got").string()
                          << "\"\n";
    chmod(script.c_str(), 0755);
    return script;
  }
  std::string WaitForOutput() {
    // The opener is a process of its own, so its file is polled for up to 5 s (500 times 10 ms).
    // If it never appears the result is an empty string.
    for (int i = 0; i < 500 && !fs::exists(dir / "got"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "got");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(OpenUrlTest, FileUrlsEncodeWhatALinkCannotCarry) {
  EXPECT_EQ(engine::OpenUrl::FileUrl("/usr/share/paddy/docs/a.html"), "file:///usr/share/paddy/docs/a.html");
  // Slashes stay as separators, while the space and the shell characters are escaped. In the next
  // case each character is three UTF-8 bytes and so becomes three escapes.
  EXPECT_EQ(engine::OpenUrl::FileUrl("/a b/c;d$(e)"), "file:///a%20b/c%3Bd%24%28e%29");
  EXPECT_EQ(engine::OpenUrl::FileUrl("/文档"), "file:///%E6%96%87%E6%A1%A3");
}

TEST_F(OpenUrlTest, AHandlerCatchesTheCall) {
  std::string seen;
  engine::OpenUrl::SetHandler([&seen](const std::string& url) {
    seen = url;
    return true;
  });
  EXPECT_TRUE(engine::OpenUrl::Open("file:///x.html"));
  EXPECT_EQ(seen, "file:///x.html");
}

TEST_F(OpenUrlTest, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  engine::OpenUrl::SetOpenerProgram(FakeOpener().string());
  // A shell would split this at the space and run touch after the semicolon. The opener must
  // report one argument holding the whole text, and the pwned file must not appear.
  const std::string url = "file:///tmp/a b;touch " + (dir / "pwned").string();
  ASSERT_TRUE(engine::OpenUrl::Open(url));
  EXPECT_EQ(WaitForOutput(), "1\n" + url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(OpenUrlTest, RefusesOptionsAndReportsAMissingOpener) {
  // A working opener is set, so the refusals below come from the text itself: one looks like an
  // option, the other is empty.
  engine::OpenUrl::SetOpenerProgram(FakeOpener().string());
  EXPECT_FALSE(engine::OpenUrl::Open("--help"));
  EXPECT_FALSE(engine::OpenUrl::Open(""));
  engine::OpenUrl::SetOpenerProgram((dir / "no-such-opener").string());
  EXPECT_FALSE(engine::OpenUrl::Open("file:///x.html"));
}

// xdg-open without any browser to hand the link to ends at once with status 3.
TEST_F(OpenUrlTest, AnOpenerThatFindsNoBrowserCountsAsFailed) {
  const fs::path script = dir / "opener";
  std::ofstream(script) << "#!/bin/sh\nexit 3\n";
  chmod(script.c_str(), 0755);
  engine::OpenUrl::SetOpenerProgram(script.string());
  // The program does start here, so Open has to notice its early exit status to return false.
  EXPECT_FALSE(engine::OpenUrl::Open("file:///x.html"));
}

}  // namespace
