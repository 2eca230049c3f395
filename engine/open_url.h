#pragma once
// Opening a link in the system browser: `xdg-open` started with an argument list (no shell, so a
// link can never become a command). Tests install a handler that catches the call instead.
#include <functional>
#include <string>

namespace engine {

class OpenUrl {
 public:
  // Returns false when the opener could not be started or soon reported that it found nothing to
  // open the link with; the handler's answer when one is installed.
  using Handler = std::function<bool(const std::string& url)>;

  static bool Open(const std::string& url);
  // nullptr restores the system opener.
  static void SetHandler(Handler handler);
  // "file:///abs/path" with the bytes a URL cannot carry percent-encoded ("/a b" -> "file:///a%20b").
  static std::string FileUrl(const std::string& absolutePath);
  // The program the system opener runs (tests point it at a script of their own).
  static void SetOpenerProgram(std::string program);
};

}  // namespace engine
