/*
 * Sends a link to the installed handler or, without one, to the platform's opener, and builds
 * percent-encoded file links. A handler gets every link unchecked, even an empty one. Handler and
 * opener program share one process-wide state, so a setter affects all later calls.
 */
#include "engine/open_url.h"

#include "engine/log.h"
#include "engine/platform.h"

namespace engine {
namespace {

struct OpenerState {
  OpenUrl::Handler handler;
  std::string program = "xdg-open";
};

OpenerState& State() {
  static OpenerState state;
  return state;
}

}  // namespace

bool OpenUrl::Open(const std::string& url) {
  if (State().handler) return State().handler(url);
  // A link that starts with '-' would read as an option of the opener.
  if (url.empty() || url[0] == '-') {
    Log::Warning("OpenUrl: refused \"" + url + "\"");
    return false;
  }
  return platform::OpenUrlInSystem(State().program, url);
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
      // Two hex digits per byte, high half first: 0xC3 gives kHex[12] and kHex[3], "%C3". The
      // unsigned loop variable keeps both indexes in 0..15.
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

}  // namespace engine
