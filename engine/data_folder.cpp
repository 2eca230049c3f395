#include "engine/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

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
// flock locks belong to an open file: the process keeps one descriptor per folder it holds, so a
// second Lock of the same folder from this process does not lock itself out.
std::map<std::string, int>& HeldLocks() {
  static std::map<std::string, int> held;
  return held;
}
}  // namespace

DataFolder::LockResult DataFolder::Lock(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
  const std::string key = (ec ? folder : canonical).string();
  if (HeldLocks().count(key)) return LockResult::Held;
  const std::filesystem::path file = folder / kLockFile;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return LockResult::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return LockResult::Busy;
    if (error) *error = "cannot lock " + file.string() + ": " + std::strerror(why);
    return LockResult::Failed;
  }
  HeldLocks()[key] = fd;
  return LockResult::Held;
}

void DataFolder::UnlockAll() {
  for (auto& [path, fd] : HeldLocks()) ::close(fd);
  HeldLocks().clear();
}

std::filesystem::path DataFolder::Default() {
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / kAppFolder;
  return HomeFolder() / ".local" / "share" / kAppFolder;
}

std::filesystem::path DataFolder::Resolve(const std::optional<std::string>& dataDirOption) {
  if (dataDirOption && !dataDirOption->empty()) return std::filesystem::path(*dataDirOption);
  return Default();
}

}  // namespace engine
