// Start-up of the whole `paddy` process: from exec to the first frame of the farm (through the
// loading screen: App::Init, the background load, the hand-over), then quit. Each iteration
// spawns a headless run with a one-frame script and waits for it; a returning player's data
// folder and a fresh one are timed apart.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct Sandbox {
  fs::path top;
  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "paddy-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    top = pattern;
    std::ofstream(top / "script.txt") << "frames 1\nquit\n";
  }
  ~Sandbox() { fs::remove_all(top); }
};

// One headless run to the first farm frame; false when it did not exit 0.
bool RunOnce(const fs::path& data, const fs::path& script) {
  std::vector<std::string> args = {PADDY_BIN_PATH,     "--headless", "--data-dir", data.string(),
                                   "--seed",           "1",          "--script",   script.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Time(benchmark::State& state, bool fresh) {
  Sandbox box;
  const fs::path data = box.top / "data";
  if (!fresh && !RunOnce(data, box.top / "script.txt")) state.SkipWithError("paddy failed");
  for (auto _ : state) {
    if (fresh) fs::remove_all(data);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = RunOnce(data, box.top / "script.txt");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!ok) {
      state.SkipWithError("paddy failed");
      break;
    }
  }
}

void BM_StartToFirstFarmFrame_ReturningPlayer(benchmark::State& state) { Time(state, false); }
void BM_StartToFirstFarmFrame_FirstStart(benchmark::State& state) { Time(state, true); }

BENCHMARK(BM_StartToFirstFarmFrame_ReturningPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_StartToFirstFarmFrame_FirstStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

}  // namespace
