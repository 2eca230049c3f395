#pragma once
// The built `paddy` ($PADDY_BIN) as a whole process, for the tests that play the real program: its
// standard input, output and error go through files in a folder of the test's.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace paddy_test {

struct PaddyRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
  // Every `dump` line of the output, in order.
  std::vector<nlohmann::json> Dumps() const;
};

// Runs paddy with `args` and `input` on standard input; the streams are kept as files in `folder`
// (stdin, stdout, stderr). killAfterMs >= 0 sends SIGKILL that many milliseconds after the start.
PaddyRun RunPaddy(const std::filesystem::path& folder, const std::vector<std::string>& args,
                  const std::string& input = "", int killAfterMs = -1);

// A headless run on `dataDir` at the ISO instant `clock` with the given seed, `script` on standard input.
PaddyRun RunScript(const std::filesystem::path& folder, const std::filesystem::path& dataDir,
                   const std::string& clock, const std::string& seed, const std::string& script,
                   int killAfterMs = -1);

std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace paddy_test
