#include "engine/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path path(value);
  // A relative XDG path is to be ignored: it would move with the working directory.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::filesystem::path HomeFolder() {
  if (auto home = AbsoluteEnv("HOME")) return *home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  // No home at all (a bare service account): keep the data beside the working directory.
  return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path DataFolder::Default() {
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / kAppFolder;
  return HomeFolder() / ".local" / "share" / kAppFolder;
}

std::filesystem::path DataFolder::Resolve(const std::optional<std::string>& dataDirOption) {
  if (dataDirOption && !dataDirOption->empty()) return std::filesystem::path(*dataDirOption);
  return Default();
}

}  // namespace engine
