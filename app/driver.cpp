/*
 * Runs a script of text commands against the game through a table that maps each command's name to
 * its argument limits and handler. The constructor fills the table and the state dump; Run then
 * reads and splits lines and hands the non-blank ones to RunLine, which checks the argument count
 * and calls the handler. Handlers reach the output stream, the dump and the quit flag through the
 * Driver they are given. A script mistake travels as a ScriptError up to Run, which turns it into
 * a message and an exit status.
 */
#include "app/driver.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/farm_commands.h"
#include "app/game_boot.h"
#include "app/reward_panel_dump.h"
#include "app/upgrade_panels_dump.h"
#include "engine/application.h"
#include "engine/clipboard.h"
#include "engine/clock.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/open_url.h"
#include "engine/pref_store.h"
#include "engine/render/renderer.h"
#include "game/scenes/game_scene.h"

namespace app {
namespace {
constexpr double kMaxAdvanceSeconds = 1e9;
constexpr double kMaxFps = 1000;
// A script line runs at most this many frames (about two days of game time at 60 fps).
constexpr int64_t kMaxFrames = 10'000'000;
}

Driver::Driver(std::ostream& out) : mOut(out), mDump(StateDump::ForGame()) {
  RegisterCoreCommands();
  RegisterFarmCommands(*this);
  RegisterUpgradePanelDump(mDump);
  AddRewardPanelDump(mDump);
}

void Driver::AddCommand(std::string name, Command command) { mCommands[std::move(name)] = std::move(command); }

std::string Driver::CommandSummary() const {
  std::string text;
  for (const auto& [name, command] : mCommands) {
    std::string left = "  " + command.usage;
    // Pads short usages so the help texts line up. A longer one is kept whole: the clipboard usage
    // makes 28 characters with its indent, so its help starts two columns further right.
    if (left.size() < 26) left.resize(26, ' ');
    text += left + "  " + command.help + "\n";
  }
  return text;
}

void Driver::RegisterCoreCommands() {
  AddCommand("advance", {"advance SECONDS [FPS]", "run frames of 1/FPS s (default 60) for SECONDS of game time", 1, 2,
                         [](Driver& d, const CommandLine& l) {
                           const double seconds = l.Number(0, "SECONDS");
                           const double fps = l.args.size() > 1 ? l.Number(1, "FPS") : kDefaultFps;
                           if (seconds < 0) throw ScriptError("SECONDS must not be negative");
                           // Beyond this the clock's ticks would overflow; `clock` jumps further.
                           if (seconds > kMaxAdvanceSeconds)
                             throw ScriptError("SECONDS must be at most 1e9 (use clock ISO to jump further)");
                           if (fps <= 0) throw ScriptError("FPS must be above 0");
                           if (fps > kMaxFps) throw ScriptError("FPS must be at most 1000");
                           // Seconds and FPS can each pass their own limit and still ask for too
                           // much: at 60 FPS this cap is reached after about 166,666 seconds, at
                           // 1000 FPS after 10,000.
                           if (seconds * fps > static_cast<double>(kMaxFrames))
                             throw ScriptError("advance would run more than 10000000 frames (lower FPS, or clock ISO to jump)");
                           d.Advance(seconds, fps);
                         }});
  AddCommand("frames", {"frames N", "run N frames of 1/60 s", 1, 1, [](Driver& d, const CommandLine& l) {
                          const int64_t n = l.Integer(0, "N");
                          if (n < 0) throw ScriptError("N must not be negative");
                          if (n > kMaxFrames) throw ScriptError("N must be at most 10000000");
                          d.Frames(n);
                        }});
  AddCommand("clock", {"clock ISO", "set the virtual clock (UTC) without running frames", 1, 1,
                       [](Driver&, const CommandLine& l) {
                         auto ticks = engine::Clock::ParseIsoUtcTicks(l.args[0]);
                         if (!ticks) throw ScriptError("not an ISO instant: \"" + l.args[0] + "\"");
                         engine::Clock::SetVirtual(*ticks);
                       }});
  AddCommand("dump", {"dump", "print the stored record and derived state as one JSON line", 0, 0,
                      [](Driver& d, const CommandLine&) { d.out() << d.dump().Line() << std::endl; }});
  AddCommand("quit", {"quit", "end the run", 0, 0, [](Driver& d, const CommandLine&) { d.RequestQuit(); }});
  AddCommand("clipboard", {"clipboard [set TEXT|clear]", "print the clipboard's text, or set or empty it", 0, 2,
                           [](Driver& d, const CommandLine& l) {
                             if (l.args.empty()) {
                               d.out() << engine::Clipboard::GetText().value_or("") << std::endl;
                             } else if (l.args[0] == "set" && l.args.size() == 2) {
                               engine::Clipboard::SetText(l.args[1]);
                             } else if (l.args[0] == "clear" && l.args.size() == 1) {
                               engine::Clipboard::SetText("");
                             } else {
                               // The table only limits the count to two, so a form such as
                               // `clipboard set` without a text is turned away here.
                               throw ScriptError("usage: clipboard [set TEXT|clear]");
                             }
                           }});
}

void Driver::Advance(double seconds, double fps) {
  // Read before any frame runs, because the frames move the clock that this target is measured
  // from.
  const int64_t target = engine::Clock::UtcTicks() +
                         static_cast<int64_t>(std::nearbyint(seconds * engine::Clock::kTicksPerSecond));
  engine::GameLoop::Advance(seconds, fps);
  // Frames move the clock by their float lengths; hours of them must not drift from the script.
  engine::Clock::SetVirtual(target);
}

void Driver::Frames(int64_t count, float dt) {
  for (int64_t i = 0; i < count; ++i) engine::GameLoop::Step(dt);
}

void Driver::RunLine(const CommandLine& line) {
  auto it = mCommands.find(line.name);
  if (it == mCommands.end()) throw ScriptError("unknown command \"" + line.name + "\"");
  const Command& command = it->second;
  // Checked before the handler runs, so a handler may read its required arguments by index without
  // testing for them.
  if (line.args.size() < command.minArgs || line.args.size() > command.maxArgs)
    throw ScriptError("usage: " + command.usage);
  command.run(*this, line);
}

int Driver::Run(std::istream& in, std::ostream& err) {
  std::string text;
  // The quit flag is tested before the next read, so lines after `quit` stay unread. The counter
  // also advances over blank lines, which keeps error messages in step with the script.
  for (int number = 1; !mQuit && std::getline(in, text); ++number) {
    // getline drops only the newline, so a script with CRLF line ends would otherwise keep a
    // carriage return at the end of each line.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    CommandLine line = CommandLine::Split(text, number);
    if (line.name.empty()) continue;
    try {
      RunLine(line);
    } catch (const ScriptError& e) {
      // Flushes the answers of earlier commands first, so that they come out ahead of the error
      // when both streams share a terminal.
      mOut.flush();
      err << "line " << number << ": " << e.what() << std::endl;
      return kBadLine;
    } catch (const std::exception& e) {
      // Not the script's fault: the game failed under the command.
      mOut.flush();
      // Status 1 here against kBadLine (2) above lets a caller tell a failing command from a
      // mistaken script line.
      err << "line " << number << ": " << line.name << " failed: " << e.what() << std::endl;
      return 1;
    }
  }
  return 0;
}

}  // namespace app
