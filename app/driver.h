#pragma once
// The script driver: runs the game headless, one command a line, on a virtual clock, and answers on
// its output stream (logs go to stderr). Commands live in a table: a feature that needs the driver
// adds its command with AddCommand (see RegisterCoreCommands in driver.cpp).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script_line.h"
#include "app/state_dump.h"

namespace app {

class Driver {
 public:
  static constexpr int kBadLine = 2;
  static constexpr float kDefaultFps = 60.0f;

  struct Command {
    std::string usage;  // "advance SECONDS [FPS]"
    std::string help;
    size_t minArgs = 0;
    size_t maxArgs = 0;
    std::function<void(Driver&, const CommandLine&)> run;
  };

  explicit Driver(std::ostream& out);

  void AddCommand(std::string name, Command command);
  // "  usage  help" lines of every command, for --help.
  std::string CommandSummary() const;

  // Runs the lines of `in` until quit or the end. 0, or kBadLine after printing "line N: ..." to
  // `err` (the lines before it have run).
  int Run(std::istream& in, std::ostream& err);

  // Frames of 1/fps seconds (the last one takes what is left) until `seconds` of game time have
  // passed; the virtual clock ends exactly `seconds` later.
  void Advance(double seconds, double fps);
  void Frames(int64_t count, float dt = 1.0f / kDefaultFps);

  // Runs one line; a ScriptError says what was wrong with it.
  void RunLine(const CommandLine& line);

  std::ostream& out() { return mOut; }
  StateDump& dump() { return mDump; }
  void RequestQuit() { mQuit = true; }

 private:
  void RegisterCoreCommands();

  std::ostream& mOut;
  std::map<std::string, Command> mCommands;
  StateDump mDump;
  bool mQuit = false;
};

// `paddy --headless`: installs the data folder's store, the virtual clock at --clock (default:
// now) and the seed, boots the game, then runs --script. Returns the exit status.
int RunHeadless(const Options& options);

}  // namespace app
