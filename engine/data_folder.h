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

  // The lock file that keeps a second game off a folder in use.
  static constexpr const char* kLockFile = "paddy.lock";
  enum class LockResult { Held, Busy, Failed };
  // Takes an exclusive lock on `folder` (flock on its lock file, creating folder and file) and holds
  // it for the rest of the process; a folder this process already holds is Held again. Busy when
  // another process holds it; Failed (with `error`) when no lock file can be made.
  static LockResult Lock(const std::filesystem::path& folder, std::string* error = nullptr);
  // Lets go of every lock this process holds (tests that play a second process).
  static void UnlockAll();
};

}  // namespace engine
