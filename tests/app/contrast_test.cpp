// Every text of the farm's screens reads against what is drawn behind it: the screen scripts of
// tools/screens (the ones docs/screens are made from) run at three screen shapes, and the driver's
// `contrast` command measures each text from the draw list. A "low" line (under 4.5:1, or 3:1
// for text of 36 reference pixels and more) fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

class ContrastTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-contrast");
  }
  void TearDown() override { fs::remove_all(top); }

  // The script with its OUT and SIZE filled in, run headless; its answers.
  std::string Run(const fs::path& script, const std::string& size) {
    std::ifstream in(script);
    std::ostringstream text;
    text << in.rdbuf();
    // Pictures are not needed here: the shots are left out.
    std::string lines;
    std::istringstream all(text.str());
    for (std::string line; std::getline(all, line);)
      if (line.rfind("shot ", 0) != 0) lines += line + "\n";
    for (auto [from, to] : {std::pair<std::string, std::string>{"OUT", top.string()}, {"SIZE", size}})
      for (size_t at; (at = lines.find(from)) != std::string::npos;) lines.replace(at, from.size(), to);
    const fs::path filled = top / "script.txt";
    std::ofstream(filled) << lines;
    const std::string command = "'" + paddy + "' --headless --data-dir '" + (top / "data").string() +
                                "' --clock 2026-12-22T08:00:00Z --seed 1 --size " + size + " --script '" +
                                filled.string() + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    std::string answers;
    char buffer[4096];
    for (size_t n; out && (n = fread(buffer, 1, sizeof buffer, out)) > 0;) answers.append(buffer, n);
    EXPECT_EQ(out ? pclose(out) : -1, 0) << answers;
    return answers;
  }

  std::string paddy;
  fs::path top;
};

TEST_P(ContrastTest, EveryTextOfTheFarmScreensReads) {
  const fs::path script = fs::path(PADDY_SOURCE_DIR) / "tools" / "screens" / "farm.txt";
  ASSERT_TRUE(fs::is_regular_file(script));
  const std::string answers = Run(script, GetParam());
  std::istringstream lines(answers);
  int checks = 0, judged = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("low ", 0) == 0) ADD_FAILURE() << GetParam() << ": " << line;
    if (line.rfind("ok ", 0) == 0) ++judged;
    if (line.rfind("contrast ", 0) == 0) ++checks;
  }
  EXPECT_EQ(checks, 12) << answers;
  EXPECT_GE(judged, 60) << answers;
}

// A mid-game player (its save imported through the personal page): prices in both colours, a seed at
// its top level, upgraded plots and estate pictures, days already taken on the calendar.
TEST_P(ContrastTest, EveryTextOfTheMidGameScreensReads) {
  const fs::path script = fs::path(PADDY_SOURCE_DIR) / "tools" / "screens" / "mid-game.txt";
  ASSERT_TRUE(fs::is_regular_file(script));
  const std::string answers = Run(script, GetParam());
  std::istringstream lines(answers);
  int checks = 0, judged = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("low ", 0) == 0) ADD_FAILURE() << GetParam() << ": " << line;
    if (line.rfind("ok ", 0) == 0) ++judged;
    if (line.rfind("contrast ", 0) == 0) ++checks;
  }
  EXPECT_EQ(checks, 9) << answers;
  EXPECT_GE(judged, 100) << answers;
  // The import took: the farm shows the imported coins, not a new player's 500.
  EXPECT_NE(answers.find(" 1234567\n"), std::string::npos) << answers;
}

INSTANTIATE_TEST_SUITE_P(Screens, ContrastTest, ::testing::Values("540x960", "1080x2340", "1536x2048"));

}  // namespace
