/*
 * Runs the folder lookup under changed environment variables, each held by a guard that restores
 * it on leaving its scope, so no row or later test sees another's settings.
 */
#include "engine/data_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Sets (or clears, for nullptr) an environment variable for the scope and puts it back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not copied, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, FollowsOptionThenXdgThenHome) {
  struct Case {
    const char* xdg;
    std::optional<std::string> option;
    std::string expected;
  };
  // An option is used as given, with no "paddy" added, and an empty one counts as none.
  const Case cases[] = {
      {"/xdg/data", std::nullopt, "/xdg/data/paddy"},
      {nullptr, std::nullopt, "/home/farmer/.local/share/paddy"},
      {"", std::nullopt, "/home/farmer/.local/share/paddy"},
      {"relative/data", std::nullopt, "/home/farmer/.local/share/paddy"},  // relative XDG is ignored
      {"/xdg/data", std::string("/tmp/farm"), "/tmp/farm"},
      {"/xdg/data", std::string("farm"), "farm"},
      {"/xdg/data", std::string(""), "/xdg/data/paddy"},
  };
  ScopedEnv home("HOME", "/home/farmer");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::Resolve(c.option), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace engine
