#pragma once
// A fresh, empty folder under the system's temporary folder for one test; the caller removes it.
#include <filesystem>
#include <string>

// "paddy-driver" gives /tmp/paddy-driver-XXXXXX. Throws std::runtime_error when none can be made,
// so a test fails there instead of going on with an empty path.
std::filesystem::path MakeTempFolder(const std::string& prefix);
