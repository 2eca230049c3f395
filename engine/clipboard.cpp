#include "engine/clipboard.h"

#include <SDL.h>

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
bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool Clipboard::SetText(const std::string& text) {
  State& s = Current();
  if (s.setter) return s.setter(text);
  if (HasVideo()) return SDL_SetClipboardText(text.c_str()) == 0;
  s.local = text;
  return true;
}

std::optional<std::string> Clipboard::GetText() {
  State& s = Current();
  if (s.getter) return s.getter();
  if (!HasVideo()) return s.local && !s.local->empty() ? s.local : std::nullopt;
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return std::nullopt;
  std::string copy = text;
  SDL_free(text);
  if (copy.empty()) return std::nullopt;
  return copy;
}

void Clipboard::SetHandlers(Getter getter, Setter setter) {
  Current().getter = std::move(getter);
  Current().setter = std::move(setter);
}

}  // namespace engine
