/*
 * Finds the assets folder once, remembers it, and turns relative names into files inside it. A
 * name is checked twice: IsSafePath judges its text, then FindFile resolves links on disk and
 * compares the result with the root. LoadText adds reading on top; ReadFile takes a path as given,
 * without either check.
 */
#include "engine/resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Empty means not searched for yet; SetRoot with an empty path returns to that state.
std::optional<fs::path>& RootSlot() {
  static std::optional<fs::path> root;
  return root;
}

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<fs::path> ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

// The first folder that exists wins: PADDY_ASSETS, then beside the executable, then the source
// tree. A wrong PADDY_ASSETS only warns. The last resort is relative to the working directory, so
// Root() has a path in any case.
fs::path FindRoot() {
  if (const char* env = std::getenv("PADDY_ASSETS"); env && *env) {
    if (IsFolder(env)) return fs::path(env);
    Log::Warning(std::string("Resources: PADDY_ASSETS names no folder: ") + env);
  }
  if (auto exeDir = ExecutableFolder()) {
    for (const fs::path& candidate : {*exeDir / ".." / "assets", *exeDir / "assets"})
      if (IsFolder(candidate)) return fs::weakly_canonical(candidate);
  }
#ifdef PADDY_SOURCE_DIR
  const fs::path source = fs::path(PADDY_SOURCE_DIR) / "assets";
  if (IsFolder(source)) return source;
#endif
  Log::Error("Resources: no assets folder found (set PADDY_ASSETS)");
  return fs::path("assets");
}

// A symbolic link inside assets/ must not lead out of it either.
bool StaysInside(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  const fs::path realFile = fs::weakly_canonical(file, ec);
  if (ec) return false;
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  // Compares whole path components, so /x/assets2/a does not count as inside /x/assets, as it
  // would with a plain string prefix.
  auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
  return rootEnd == realRoot.end();
}
}  // namespace

const fs::path& Resources::Root() {
  auto& root = RootSlot();
  if (!root) root = FindRoot();
  return *root;
}

void Resources::SetRoot(const fs::path& root) {
  if (root.empty())
    RootSlot().reset();
  else
    RootSlot() = root;
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
    return false;
  const fs::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Refuses "a/../b" too, though it would stay inside; "a..b" is an ordinary name and passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<fs::path> Resources::FindFile(std::string_view path, std::span<const std::string_view> extensions) {
  if (!IsSafePath(path)) {
    Log::Error("Resources: refused path \"" + std::string(path) + "\" (it must stay inside assets/)");
    return std::nullopt;
  }
  const fs::path base = Root() / std::string(path);
  auto accept = [&](const fs::path& candidate) -> std::optional<fs::path> {
    if (!IsFile(candidate)) return std::nullopt;
    if (!StaysInside(candidate, Root())) {
      Log::Error("Resources: refused \"" + std::string(path) + "\": it leads outside assets/");
      return std::nullopt;
    }
    return candidate;
  };
  if (auto found = accept(base)) return found;
  for (std::string_view ext : extensions) {
    fs::path candidate = base;
    // Appended, not replaced: "v1.2" with ".png" becomes "v1.2.png".
    candidate += std::string(ext);
    // The first extension that exists decides; if that file is refused, later ones are not tried.
    if (IsFile(candidate)) return accept(candidate);
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // A file that does not exist gives nullopt without a log line; refusals are logged in FindFile.
  auto file = FindFile(path);
  if (!file) return std::nullopt;
  auto text = ReadFile(*file);
  if (!text) Log::Error("Resources: cannot read " + file->string());
  return text;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the stream's fail bit, yet still comes back as an empty string, not
  // nullopt.
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace engine
