/*
 * Turns the command line into an Options record or an error text. ParseOptions walks the
 * arguments, looks up each option in a single table of rules, and lets the rule check and store
 * its value; what does not start with two dashes is gathered and read at the end as the `saves` or
 * `check-config` subcommand. HelpText lists the same table, so one new row makes an option both
 * accepted and explained. ParseNumber and ParseInteger are strict parsers that must use up the
 * whole text.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/clock.h"
#include "engine/float_text.h"

namespace app {
namespace {

// One row of the option table. For a flag, `apply` receives an empty text, since ParseOptions
// refuses a value given to it.
struct OptionRule {
  const char* name;
  const char* argument;  // nullptr for a flag
  const char* help;
  // Takes the argument; returns an error text, empty when it was fine.
  std::function<std::string(Options&, const std::string&)> apply;
};

// Splits at the first x, so `720x1280` gives 720 and 1280 while `720x1280x2` fails, as `1280x2` is
// no whole number. Nothing is stored until both sides pass, and the upper limit keeps the casts to
// int lossless.
std::string ParseSize(Options& o, const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return "--size takes WxH, e.g. 720x1280";
  auto w = ParseInteger(text.substr(0, x));
  auto h = ParseInteger(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return "--size takes WxH, e.g. 720x1280";
  o.width = static_cast<int>(*w);
  o.height = static_cast<int>(*h);
  // Records that the size was asked for, since the numbers alone could equal the defaults.
  o.sizeGiven = true;
  return {};
}

const std::vector<OptionRule>& Rules() {
  // Built once and never changed, so the pointers FindRule hands out stay valid. The row order is
  // also the order in the help.
  static const std::vector<OptionRule> rules = {
      {"--help", nullptr, "show this help and exit", [](Options& o, const std::string&) { o.help = true; return std::string(); }},
      {"--version", nullptr, "print the version and exit",
       [](Options& o, const std::string&) { o.version = true; return std::string(); }},
      {"--headless", nullptr, "run without a window, driven by --script",
       [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--script", "FILE", "script of driver commands, - for standard input (see docs/driver.md)",
       [](Options& o, const std::string& v) { o.script = v; return std::string(); }},
      {"--data-dir", "DIR", "folder of the saved game (default $XDG_DATA_HOME/paddy or ~/.local/share/paddy)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--data-dir needs a folder");
         o.dataDir = v;
         return std::string();
       }},
      {"--clock", "ISO", "start the virtual clock at this UTC instant, e.g. 2026-12-22T08:00:00Z (default: now)",
       [](Options& o, const std::string& v) {
         auto ticks = engine::Clock::ParseIsoUtcTicks(v);
         if (!ticks) return "--clock takes an ISO instant such as 2026-12-22T08:00:00Z, not \"" + v + "\"";
         o.clockTicks = *ticks;
         return std::string();
       }},
      {"--seed", "N", "seed of the random generator (default: a fresh one)",
       [](Options& o, const std::string& v) {
         auto n = ParseInteger(v);
         // ParseInteger reads a signed 64-bit number, so the largest seed accepted is
         // 9223372036854775807.
         if (!n || *n < 0) return "--seed takes a whole number from 0, not \"" + v + "\"";
         o.seed = static_cast<uint64_t>(*n);
         return std::string();
       }},
      {"--size", "WxH", "screen size in pixels (default: a window as large as the display holds, 9:16; headless 720x1280)", ParseSize},
      {"--screenshot", "FILE", "save a frame as PNG: of the farm once it is up, or at the end of a --script",
       [](Options& o, const std::string& v) { o.screenshot = v; return std::string(); }},
      {"--advance", "SECONDS", "with --screenshot: the frame SECONDS after the loading screen opened",
       [](Options& o, const std::string& v) {
         auto s = ParseNumber(v);
         if (!s || *s < 0 || *s > 3600) return "--advance takes seconds from 0 to 3600, not \"" + v + "\"";
         o.advance = *s;
         return std::string();
       }},
      {"--scene", "NAME", "open a showcase scene instead of the game: kit-demo",
       [](Options& o, const std::string& v) {
         if (v != "kit-demo") return "--scene takes kit-demo, not \"" + v + "\"";
         o.scene = v;
         return std::string();
       }},
      {"--simulate", "DAYS", "with --headless: play DAYS days at accelerated time, one summary line a day",
       [](Options& o, const std::string& v) {
         auto n = ParseInteger(v);
         if (!n || *n < 1 || *n > 3650) return "--simulate takes days from 1 to 3650, not \"" + v + "\"";
         o.simulateDays = static_cast<int>(*n);
         return std::string();
       }},
      {"--strategy", "NAME", "with --simulate: checkin (four short visits a day) or hour (an hour a day)",
       [](Options& o, const std::string& v) { o.strategy = v; return std::string(); }},
      {"--debug", nullptr, "show every log line and the debug tools",
       [](Options& o, const std::string&) { o.debug = true; return std::string(); }},
  };
  return rules;
}

const OptionRule* FindRule(const std::string& name) {
  for (const auto& rule : Rules())
    if (name == rule.name) return &rule;
  return nullptr;
}

}  // namespace

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = engine::ParseFloatText(text.data(), end, value);
  // The whole text must be used, so `1.5s` fails. A NaN has to be refused here because it would
  // pass a range test such as that of --advance, comparing false with both ends.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseInteger(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no spaces and takes no plus sign, so `+5` fails; `12a` fails because the end
  // is not reached, and a number too large for 64 bits fails through `ec`.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Stops at the first error with the options before it already applied, so the caller must test for
// an error before using them.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone `-` counts as positional, which lets `saves export -` through.
    if (arg.size() < 2 || arg.rfind("--", 0) != 0) {
      positional.push_back(arg);
      continue;
    }
    std::string value;
    bool hasValue = false;
    // Only the first `=` splits, so a value may contain more of them.
    if (auto eq = arg.find('='); eq != std::string::npos) {  // --seed=3 reads as --seed 3
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasValue = true;
    }
    const OptionRule* rule = FindRule(arg);
    if (!rule) {
      parsed.error = "unknown option " + arg;
      return parsed;
    }
    if (rule->argument && !hasValue) {
      if (i + 1 >= argc) {
        parsed.error = arg + " needs " + rule->argument;
        return parsed;
      }
      // The next argument is taken as it stands, whatever it begins with, and the increment keeps
      // the loop from reading it again.
      value = argv[++i];
    } else if (!rule->argument && hasValue) {
      parsed.error = arg + " takes no value";
      return parsed;
    }
    if (std::string error = rule->apply(o, value); !error.empty()) {
      parsed.error = error;
      return parsed;
    }
  }
  // Options have been taken out by now, so they may stand between the words: `saves --data-dir D
  // restore 2` leaves `saves`, `restore` and `2`.
  if (!positional.empty() && positional[0] == "saves") {
    o.saves = true;
    o.savesArgs.assign(positional.begin() + 1, positional.end());
    const auto& a = o.savesArgs;
    const bool ok = a.empty() || (a.size() == 2 && (a[0] == "restore" || a[0] == "export" || a[0] == "import"));
    if (!ok) parsed.error = "saves takes nothing, restore N, export FILE|- or import FILE|-";
    else if (!a.empty() && a[0] == "restore" && (!ParseInteger(a[1]) || *ParseInteger(a[1]) < 1))
      parsed.error = "saves restore takes a backup number from 1 (see paddy saves)";
    return parsed;
  }
  if (!positional.empty()) {
    if (positional[0] != "check-config" || positional.size() > 2) {
      // positional[2] exists when it is read: with check-config as the first word, only the size
      // test can have led here, so there are at least three words.
      parsed.error = "unexpected argument " + (positional[0] == "check-config" ? positional[2] : positional[0]);
      return parsed;
    }
    o.checkConfig = true;
    // Without a folder the field keeps its default, and RunCheckConfig takes an empty text as the
    // shipped tables.
    if (positional.size() == 2) o.checkConfigDir = positional[1];
  }
  return parsed;
}

std::string HelpText() {
  std::string text =
      "Usage: paddy [OPTIONS]                 play in a window\n"
      "       paddy --screenshot FILE         save the farm (or --advance SECONDS in) as PNG, no window\n"
      "       paddy --headless --script FILE  run a script of driver commands without a window\n"
      "       paddy check-config [DIR]        check the configuration tables (shipped, or those in DIR)\n"
      "       paddy saves                     list the backups of the farm\n"
      "       paddy saves restore N           bring backup N back (the current farm becomes a backup)\n"
      "       paddy saves export FILE|-       write the farm as one line of text\n"
      "       paddy saves import FILE|-       load a farm from such a line (the current one becomes a backup)\n"
      "\nOptions:\n";
  for (const auto& rule : Rules()) {
    std::string left = std::string("  ") + rule.name + (rule.argument ? std::string(" ") + rule.argument : "");
    // Short rows are padded to 22 characters and longer ones would stay whole; `  --seed N` has
    // 10, so it gains 12 spaces.
    if (left.size() < 22) left.resize(22, ' ');
    text += left + "  " + rule.help + "\n";
  }
  return text;
}

}  // namespace app
