#pragma once
// The game's version text, shown by `paddy --version`.
namespace game {
inline constexpr const char* kVersion = "0.1.0";
const char* VersionText();
}  // namespace game
