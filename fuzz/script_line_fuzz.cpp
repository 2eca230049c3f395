// Arbitrary lines through the driver's line reader: the words never hold blanks, `rest` starts with
// the first argument and ends with the last, and the strict number readers either answer or refuse
// with a ScriptError, never anything else.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script_line.h"
#include "fuzz/fuzz_check.h"

namespace {
bool HasBlank(const std::string& word) {
  for (unsigned char c : word)
    if (std::isspace(c)) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::CommandLine line = app::CommandLine::Split(text, 7);
  fuzz::Check(line.number == 7);
  fuzz::Check(!HasBlank(line.name) && (line.name.empty() || line.name[0] != '#'));
  fuzz::Check(!line.name.empty() || line.args.empty());
  for (const std::string& arg : line.args) fuzz::Check(!arg.empty() && !HasBlank(arg) && arg[0] != '#');
  if (line.args.empty()) {
    fuzz::Check(line.rest.empty());
  } else {
    fuzz::Check(line.rest.compare(0, line.args.front().size(), line.args.front()) == 0);
    fuzz::Check(line.rest.size() >= line.args.back().size() &&
                line.rest.compare(line.rest.size() - line.args.back().size(), std::string::npos,
                                  line.args.back()) == 0);
  }
  // Splitting the words joined by single blanks gives the same words back.
  std::string joined = line.name;
  for (const std::string& arg : line.args) joined += " " + arg;
  const app::CommandLine again = app::CommandLine::Split(joined, 7);
  fuzz::Check(again.name == line.name && again.args == line.args);
  for (std::size_t i = 0; i < line.args.size(); ++i) {
    try {
      (void)line.Number(i, "value");
    } catch (const app::ScriptError&) {
    }
    try {
      (void)line.Integer(i, "count");
    } catch (const app::ScriptError&) {
    }
  }
  return 0;
}
