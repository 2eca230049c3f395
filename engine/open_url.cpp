#include "engine/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace engine {
namespace {

// How long a tap on a link may wait for the opener's verdict: 40 steps of 10 ms.
constexpr int kOpenerAnswerSteps = 40;
constexpr int kOpenerAnswerStepMs = 10;

struct OpenerState {
  OpenUrl::Handler handler;
  std::string program = "xdg-open";
};

OpenerState& State() {
  static OpenerState state;
  return state;
}

bool SpawnOpener(const std::string& url) {
  // A link that starts with '-' would read as an option of the opener.
  if (url.empty() || url[0] == '-') {
    Log::Warning("OpenUrl: refused \"" + url + "\"");
    return false;
  }
  std::string program = State().program;
  std::string argument = url;
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning("OpenUrl: cannot start " + program + " (" + std::strerror(rc) + "); install xdg-utils to open " +
                 url);
    return false;
  }
  // An opener that finds no browser ends at once with a failure: wait a moment for that answer.
  // One that is still running has handed the link on; its exit is collected off the main thread
  // so it never lingers as a zombie and the frame never waits for it.
  for (int i = 0; i < kOpenerAnswerSteps; ++i) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        Log::Info("OpenUrl: " + url);
        return true;
      }
      Log::Warning("OpenUrl: " + program + " could not open " + url);
      return false;
    }
    if (done < 0 && errno != EINTR) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kOpenerAnswerStepMs));
  }
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  Log::Info("OpenUrl: " + url);
  return true;
}

}  // namespace

bool OpenUrl::Open(const std::string& url) {
  if (State().handler) return State().handler(url);
  return SpawnOpener(url);
}

void OpenUrl::SetHandler(Handler handler) { State().handler = std::move(handler); }

void OpenUrl::SetOpenerProgram(std::string program) { State().program = std::move(program); }

std::string OpenUrl::FileUrl(const std::string& absolutePath) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : absolutePath) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

}  // namespace engine
