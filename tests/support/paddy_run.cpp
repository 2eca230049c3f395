/*
 * Runs a program as a child process and collects its exit status and output. Input is written to a
 * file before the fork, the child redirects its streams to files and executes the binary, and the
 * parent reads the results after waiting for it.
 */
#include "support/paddy_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace paddy_test {
namespace fs = std::filesystem;

// Picks out the lines that start with '{' and skips other output; a picked line that is not valid
// JSON makes parse throw.
std::vector<nlohmann::json> PaddyRun::Dumps() const {
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
  return dumps;
}

std::string ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

PaddyRun RunPaddy(const fs::path& folder, const std::vector<std::string>& args, const std::string& input,
                  int killAfterMs) {
  const char* bin = std::getenv("PADDY_BIN");
  if (bin == nullptr) throw std::runtime_error("PADDY_BIN must name the paddy binary (ctest sets it)");
  const std::string paddy = bin;
  const fs::path in = folder / "stdin", out = folder / "stdout", err = folder / "stderr";
  // The temporary stream closes at the end of this statement, so the input is flushed before the
  // child opens the file.
  std::ofstream(in, std::ios::binary) << input;
  const pid_t child = fork();
  if (child == 0) {
    const int fdIn = open(in.c_str(), O_RDONLY);
    const int fdOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fdIn, 0);
    dup2(fdOut, 1);
    dup2(fdErr, 2);
    std::vector<char*> argv{const_cast<char*>(paddy.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(paddy.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process.
    _exit(127);
  }
  if (killAfterMs >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
    // A child that has already finished keeps its pid until waitpid, so the signal cannot hit
    // another process and the real exit status is still reported.
    kill(child, SIGKILL);
  }
  int raw = 0;
  waitpid(child, &raw, 0);
  PaddyRun run;
  // A run ended by SIGKILL, signal 9, gives 137.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = ReadWholeFile(out);
  run.err = ReadWholeFile(err);
  return run;
}

PaddyRun RunScript(const fs::path& folder, const fs::path& dataDir, const std::string& clock,
                   const std::string& seed, const std::string& script, int killAfterMs) {
  return RunPaddy(folder,
                  {"--headless", "--data-dir", dataDir.string(), "--clock", clock, "--seed", seed, "--script", "-"},
                  script, killAfterMs);
}

}  // namespace paddy_test
