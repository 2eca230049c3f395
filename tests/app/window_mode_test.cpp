// The game in a real window under a virtual X server (xvfb-run): the window opens at its size and
// shows the farm, a click on an empty plot opens the planting panel, SIGTERM quits cleanly with the
// record on disk. Skipped with a message when no X server can be started here.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "engine/sqlite_pref_store.h"

namespace {
namespace fs = std::filesystem;

constexpr int kNoXServer = 77;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WindowModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    for (const char* tool : {"xvfb-run", "xdotool", "import"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is missing (scripts/deps installs xvfb xauth xdotool)";
    top = MakeTempFolder("paddy-window");
  }
  void TearDown() override {
    if (!top.empty()) fs::remove_all(top);
  }

  // Runs `body` (shell lines; $pid is the game, $wid its window) under a fresh X server. Returns
  // the script's exit status; the game's log is in game.err.
  int UnderX(const std::string& body, const std::string& gameArgs = "--size 540x960",
             const std::string& screen = "720x1280x24") {
    const fs::path script = top / "run.sh";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "xdpyinfo >/dev/null 2>&1 || exit " << kNoXServer << "\n"
                          // The X and GL drivers are unloaded at exit, so the sanitizer build cannot
                          // name their leftovers; our own code's leaks are checked by the window
                          // test on the dummy video driver (tests/engine/render).
                          << "LSAN_OPTIONS=detect_leaks=0 '" << paddy << "' --debug " << gameArgs << " --data-dir '" << (top / "data").string() << "' > '"
                          << (top / "game.out").string() << "' 2> '" << (top / "game.err").string() << "' &\n"
                          << "pid=$!\n"
                          << "wid=$(timeout 20 xdotool search --sync --pid $pid | head -1)\n"
                          << "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n"
                          << "waitfor() { for i in $(seq 400); do grep -q \"$1\" '" << (top / "game.err").string()
                          << "' && return 0; sleep 0.05; done; return 1; }\n"
                          << "waitfor 'farm up' || { kill $pid; exit 4; }\n"
                          << body << "\n"
                          << "kill -TERM $pid\nwait $pid\nexit $?\n";
    const std::string command = "timeout 120 xvfb-run -a -s '-screen 0 " + screen + "' sh '" + script.string() +
                                "' > '" + (top / "run.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string GameLog() { return ReadFile(top / "game.err"); }

  std::string paddy;
  fs::path top;
};

TEST_F(WindowModeTest, OpensAPortraitWindowShowsTheFarmAndQuitsCleanly) {
  const fs::path shot = top / "window.png";
  const int status = UnderX("xdotool getwindowgeometry $wid > '" + (top / "geometry").string() +
                            "'\nsleep 0.5\nimport -window $wid '" + shot.string() + "'");
  if (status == kNoXServer) GTEST_SKIP() << "no X server could be started: " << ReadFile(top / "run.log");
  ASSERT_EQ(status, 0) << ReadFile(top / "run.log") << GameLog();
  EXPECT_NE(ReadFile(top / "geometry").find("Geometry: 540x960"), std::string::npos) << ReadFile(top / "geometry");
  EXPECT_NE(GameLog().find("loading screen done"), std::string::npos) << "the farm came through the loading screen";

  // The frame read back from the X server: a PNG of the window's size with a real picture in it
  // (an empty frame compresses to a few hundred bytes).
  const std::string png = ReadFile(shot);
  ASSERT_GT(png.size(), 24u);
  auto be32 = [&png](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(be32(16), 540u);
  EXPECT_EQ(be32(20), 960u);
  EXPECT_GT(png.size(), 20000u);

  // Closed with SIGTERM: the quit path ran and the record is in the data folder's store.
  EXPECT_TRUE(fs::is_regular_file(top / "data" / engine::SqlitePrefStore::kFileName));
}

TEST_F(WindowModeTest, AClickOnAnEmptyPlotOpensThePlantingPanel) {
  // Where land0 is on a 540 x 960 screen, from the headless driver (pixels from the bottom-left).
  const std::string list = "'" + paddy + "' --headless --size 540x960 --data-dir '" + (top / "probe").string() +
                           "' --script - <<'EOF' > '" + (top / "list").string() + "' 2>/dev/null\nlist land0\nEOF";
  ASSERT_EQ(std::system(list.c_str()), 0);
  std::istringstream row(ReadFile(top / "list"));
  std::string path;
  float x = 0, y = 0;
  ASSERT_TRUE(row >> path >> x >> y) << ReadFile(top / "list");
  const int wx = static_cast<int>(x), wy = static_cast<int>(960 - y);

  const int status = UnderX("sleep 1\nxdotool mousemove --window $wid " + std::to_string(wx) + " " +
                            std::to_string(wy) + " click 1\nwaitfor 'window opened: UISeed'\necho $? > '" +
                            (top / "opened").string() + "'");
  if (status == kNoXServer) GTEST_SKIP() << "no X server could be started: " << ReadFile(top / "run.log");
  ASSERT_EQ(status, 0) << ReadFile(top / "run.log") << GameLog();
  EXPECT_EQ(ReadFile(top / "opened"), "0\n") << GameLog();
}

// A laptop screen 768 pixels tall: without --size the window is the largest 9:16 that fits it.
TEST_F(WindowModeTest, WithoutASizeTheWindowFitsTheDisplay) {
  const int status = UnderX("xdotool getwindowgeometry $wid > '" + (top / "geometry").string() + "'", "", "1366x768x24");
  if (status == kNoXServer) GTEST_SKIP() << "no X server could be started: " << ReadFile(top / "run.log");
  ASSERT_EQ(status, 0) << ReadFile(top / "run.log") << GameLog();
  EXPECT_NE(ReadFile(top / "geometry").find("Geometry: 405x720"), std::string::npos) << ReadFile(top / "geometry");
}

// The player makes the window twice as large and wider: the picture scales with it, centred
// between bars, and a click lands where the picture shows the plot.
TEST_F(WindowModeTest, AResizedWindowScalesThePictureAndItsClicks) {
  const std::string list = "'" + paddy + "' --headless --size 540x960 --data-dir '" + (top / "probe").string() +
                           "' --script - <<'EOF' > '" + (top / "list").string() + "' 2>/dev/null\nlist land0\nEOF";
  ASSERT_EQ(std::system(list.c_str()), 0);
  std::istringstream row(ReadFile(top / "list"));
  std::string path;
  float x = 0, y = 0;
  ASSERT_TRUE(row >> path >> x >> y) << ReadFile(top / "list");
  // 1280 x 1920: scale 2, the 1080 wide picture with bars of 100 each side.
  const int wx = 100 + static_cast<int>(2 * x), wy = static_cast<int>(2 * (960 - y));
  const fs::path shot = top / "window.png";
  const int status = UnderX("xdotool windowmove $wid 0 0\nxdotool windowsize $wid 1280 1920\nsleep 1.5\nimport -window $wid '" + shot.string() +
                                "'\nxdotool mousemove --window $wid " + std::to_string(wx) + " " + std::to_string(wy) +
                                " click 1\nwaitfor 'window opened: UISeed'\necho $? > '" + (top / "opened").string() + "'",
                            "--size 540x960", "1400x2000x24");
  if (status == kNoXServer) GTEST_SKIP() << "no X server could be started: " << ReadFile(top / "run.log");
  ASSERT_EQ(status, 0) << ReadFile(top / "run.log") << GameLog();
  EXPECT_EQ(ReadFile(top / "opened"), "0\n") << GameLog();
  const std::string png = ReadFile(shot);
  ASSERT_GT(png.size(), 24u);
  auto be32 = [&png](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 1920u);
}

}  // namespace

namespace {

// `paddy --screenshot`: no window, the software renderer's frame of the farm (or of the loading
// screen a moment in), and a clear word when the font is missing.
class ScreenshotModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-shot");
  }
  void TearDown() override { fs::remove_all(top); }

  int Run(const std::string& args, const std::string& env = "") {
    const std::string command = env + " '" + paddy + "' --data-dir '" + (top / "data").string() + "' " + args +
                                " 2> '" + (top / "err").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Width and height from the PNG header.
  std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    const std::string png = ReadFile(file);
    if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
    auto be32 = [&png](size_t at) {
      return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
             (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    return {be32(16), be32(20)};
  }

  std::string paddy;
  fs::path top;
};

TEST_F(ScreenshotModeTest, WritesTheFarmOrTheLoadingScreenAtTheGivenSize) {
  ASSERT_EQ(Run("--screenshot '" + (top / "farm.png").string() + "' --size 540x960"), 0) << ReadFile(top / "err");
  EXPECT_EQ(PngSize(top / "farm.png"), std::make_pair(540u, 960u));
  ASSERT_EQ(Run("--screenshot '" + (top / "loading.png").string() + "' --size 1080x2340 --advance 0.02"), 0)
      << ReadFile(top / "err");
  EXPECT_EQ(PngSize(top / "loading.png"), std::make_pair(1080u, 2340u));
  EXPECT_NE(ReadFile(top / "farm.png"), ReadFile(top / "loading.png"));
}

TEST_F(ScreenshotModeTest, AMissingFontIsNamed) {
  EXPECT_EQ(Run("--screenshot '" + (top / "x.png").string() + "'", "PADDY_FONT=/no/such/font.ttf"), 1);
  EXPECT_NE(ReadFile(top / "err").find("/no/such/font.ttf"), std::string::npos) << ReadFile(top / "err");
  EXPECT_FALSE(fs::exists(top / "x.png"));
}

}  // namespace

namespace {

// A newcomer's first command builds the game alone (tests and benchmarks are scripts/test's), and
// the packages it installs include the opener of the document links.
TEST(NewcomerScripts, PlayBuildsOnlyTheGameAndDepsBringTheLinkOpener) {
  const fs::path root(PADDY_SOURCE_DIR);
  std::istringstream play(ReadFile(root / "scripts" / "play"));
  int builds = 0;
  for (std::string line; std::getline(play, line);) {
    if (line.rfind("scripts/build", 0) != 0) continue;
    ++builds;
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    ASSERT_EQ(w.size(), 3u) << line;
    EXPECT_EQ(w[2], "paddy") << line;
  }
  EXPECT_EQ(builds, 1);
  EXPECT_NE(ReadFile(root / "scripts" / "deps").find(" xdg-utils"), std::string::npos);
}

}  // namespace
