/*
 * Has mkdtemp pick an unused name and create the folder in one step.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

std::filesystem::path MakeTempFolder(const std::string& prefix) {
  // mkdtemp overwrites the X's in this buffer, which then holds the path returned.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
  return pattern;
}
