#pragma once
// The system clipboard as text: SDL's while a window is open, else a text kept in the process (the
// headless driver). A platform without either (a browser build) or a test installs its own pair.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
 public:
  using Getter = std::function<std::optional<std::string>()>;
  using Setter = std::function<bool(const std::string& text)>;

  // True once the text is on the clipboard.
  static bool SetText(const std::string& text);
  // The clipboard's text; nullopt when it holds none (or cannot be read).
  static std::optional<std::string> GetText();
  // Empty functions bring the default back.
  static void SetHandlers(Getter getter, Setter setter);
};

}  // namespace engine
