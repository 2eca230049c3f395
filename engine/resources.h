#pragma once
// Resources by path under assets/: "CSVRoot/CSVCar", "audio/se/click", "DGSkin/boy1_ske" name a
// file without its extension, found by trying the known extensions in order. Paths that would
// leave the assets folder (absolute, "..") are refused.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  // Tried in this order when a path has no file of its own name.
  static constexpr std::string_view kKnownExtensions[] = {".txt", ".csv", ".json", ".svg", ".png",
                                                          ".ogg", ".wav", ".md",   ".html"};

  // The file a resource path names: the path itself when it is a file, else the path with the
  // first of `extensions` that exists. Empty when none does or the path is refused (logged).
  static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                       std::span<const std::string_view> extensions = kKnownExtensions);
  // The whole file as text (bytes as stored: UTF-8 for our texts). Empty when there is no file.
  static std::optional<std::string> LoadText(std::string_view path);
  // The whole of a file already found (bytes as stored). Empty when it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);

  // The assets folder: $PADDY_ASSETS, else beside the executable (../assets, ./assets), else the
  // source tree's assets/. Found once, on first use.
  static const std::filesystem::path& Root();
  // Tests point the lookup elsewhere; an empty path finds the folder again on next use.
  static void SetRoot(const std::filesystem::path& root);

  // True for a relative path that stays inside the assets folder.
  static bool IsSafePath(std::string_view path);
};

}  // namespace engine
