/*
 * Routes text to the first of three places that applies: an installed handler, the system
 * clipboard, or a string kept in the process. Reading and writing choose separately, so installing
 * only one handler leaves the other side on its default.
 */
#include "engine/clipboard.h"

#include "engine/platform.h"

namespace engine {
namespace {
struct State {
  Clipboard::Getter getter;
  Clipboard::Setter setter;
  std::optional<std::string> local;  // without a window
};
State& Current() {
  static State state;
  return state;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
  State& s = Current();
  if (s.setter) return s.setter(text);
  if (platform::HasSystemClipboard()) return platform::SetSystemClipboardText(text);
  s.local = text;
  return true;
}

std::optional<std::string> Clipboard::GetText() {
  State& s = Current();
  if (s.getter) return s.getter();
  // An empty text counts as none.
  if (!platform::HasSystemClipboard()) return s.local && !s.local->empty() ? s.local : std::nullopt;
  return platform::SystemClipboardText();
}

void Clipboard::SetHandlers(Getter getter, Setter setter) {
  Current().getter = std::move(getter);
  Current().setter = std::move(setter);
}

}  // namespace engine
