#pragma once
// The command line of `paddy`: window mode by default, `--headless --script FILE` for the script
// driver, `check-config [DIR]` to check the configuration tables. One table of options gives both
// the parser and `--help`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool debug = false;
  std::optional<std::string> dataDir;
  std::optional<int64_t> clockTicks;  // UTC ticks of --clock
  std::optional<uint64_t> seed;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::string> screenshot;
  std::optional<double> advance;  // --screenshot: seconds of frames from the loading screen on
  std::optional<std::string> scene;  // a showcase scene opened instead of the game (kit-demo)
  int width = 720;
  int height = 1280;
  bool sizeGiven = false;  // the window picks its own size from the display without one

  int simulateDays = 0;           // --simulate: days of accelerated play
  std::string strategy = "checkin";  // --strategy: how the simulated player plays

  bool checkConfig = false;  // the check-config subcommand
  std::string checkConfigDir;

  // The saves subcommand: empty (list), {"restore", N}, {"export", FILE}, {"import", FILE}.
  bool saves = false;
  std::vector<std::string> savesArgs;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
std::string HelpText();

// Strict numbers for options and script lines: the whole text, nothing left over.
std::optional<double> ParseNumber(const std::string& text);
std::optional<int64_t> ParseInteger(const std::string& text);

}  // namespace app
