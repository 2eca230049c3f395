#pragma once
// Where the player's data lives: $XDG_DATA_HOME/paddy/, else ~/.local/share/paddy/, unless the
// command line names a folder (--data-dir).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
 public:
  static constexpr const char* kAppFolder = "paddy";

  // The folder given on the command line when there is one, the default otherwise.
  static std::filesystem::path Resolve(const std::optional<std::string>& dataDirOption);
  // The default from the environment ($XDG_DATA_HOME, $HOME, then the password database).
  static std::filesystem::path Default();
};

}  // namespace engine
