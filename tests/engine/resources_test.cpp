/*
 * Checks how resource paths without an extension are matched to files under the assets root, which
 * paths are refused, and where the root comes from when none is set. Each test gets a temp folder
 * with an assets folder in it, filled with files whose text names them. SetUp makes that the
 * global Resources root, and TearDown clears the root before it deletes the folder.
 */
#include "engine/resources.h"

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <fstream>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include "engine/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = MakeTempFolder("paddy-assets");
    root = top / "assets";
    for (const char* file : {"CSVRoot/CSVCar.csv", "CSVRoot/CSVRoot.txt", "DGSkin/boy1_ske.json", "audio/se/click.wav",
                             "both.txt", "both.csv", "art/v1.2/plot.svg", "docs/notes.md"})
      Write(file, std::string("content of ") + file);
    // Lies beside the assets folder, so a path that got out of the root would find a real file;
    // the refusals can't pass just because nothing is there.
    std::ofstream(top / "secret.txt") << "outside";
    Resources::SetRoot(root);
  }
  void TearDown() override {
    Resources::SetRoot({});
    fs::remove_all(top);
  }
  void Write(const fs::path& rel, const std::string& text) {
    // ofstream doesn't create folders, so the parents have to exist first.
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  fs::path top, root;
};

TEST_F(ResourcesTest, FindsFilesByPathWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"CSVRoot/CSVCar", "CSVRoot/CSVCar.csv"},
      {"CSVRoot/CSVRoot", "CSVRoot/CSVRoot.txt"},
      {"DGSkin/boy1_ske", "DGSkin/boy1_ske.json"},
      {"audio/se/click", "audio/se/click.wav"},
      {"both", "both.txt"},                          // the earlier extension wins
      {"CSVRoot/CSVCar.csv", "CSVRoot/CSVCar.csv"},  // a full file name is taken as it is
      {"art/v1.2/plot", "art/v1.2/plot.svg"},        // dots in folder names are no extension
      {"docs/notes", "docs/notes.md"},
  };
  for (const auto& [path, file] : cases) {
    SCOPED_TRACE(path);
    auto found = Resources::FindFile(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, root / file);
    // The text names its file, so for "both" this proves that both.txt was read and not both.csv.
    EXPECT_EQ(Resources::LoadText(path), std::string("content of ") + file);
  }
}

TEST_F(ResourcesTest, ExtensionListNarrowsTheSearch) {
  const std::string_view sounds[] = {".ogg", ".wav"};
  EXPECT_EQ(Resources::FindFile("audio/se/click", sounds), root / "audio/se/click.wav");
  // The given list replaces the default extensions: both.txt and both.csv exist, yet neither
  // counts here.
  EXPECT_FALSE(Resources::FindFile("both", sounds));
}

TEST_F(ResourcesTest, MissingResourceIsEmptyWithoutNoise) {
  LogCapture log;
  EXPECT_FALSE(Resources::FindFile("audio/se/none"));
  EXPECT_FALSE(Resources::LoadText("CSVRoot"));  // a folder is no resource
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
  // The link itself lies inside the root and its name looks harmless, so it is refused only if the
  // check follows links to their target.
  fs::create_symlink(top / "secret.txt", root / "link.txt");
  for (const char* path : {"../secret", "../secret.txt", "CSVRoot/../../secret", "/etc/passwd", "", "a\\..\\secret",
                           "link"}) {
    SCOPED_TRACE(path);
    // A new capture for each path, so a refusal logged for one can't satisfy the check for the
    // next.
    LogCapture log;
    EXPECT_FALSE(Resources::FindFile(path));
    EXPECT_FALSE(Resources::LoadText(path));
    EXPECT_TRUE(log.ContainsPart("Resources: refused"));
  }
  // The length is passed because the constructor would otherwise stop at the zero byte and give
  // plain "a".
  EXPECT_FALSE(Resources::IsSafePath(std::string("a\0b", 3)));
  EXPECT_TRUE(Resources::IsSafePath("CSVRoot/CSVCar"));
}

TEST_F(ResourcesTest, RootComesFromEnvironmentThenTheSourceTree) {
  const char* before = std::getenv("PADDY_ASSETS");
  // Copied, because setenv and unsetenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  setenv("PADDY_ASSETS", root.c_str(), 1);
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root(), root);
  unsetenv("PADDY_ASSETS");
  Resources::SetRoot({});
  // Test programs live in the build folder, which has no assets/: the source tree's are found.
  EXPECT_TRUE(fs::is_directory(Resources::Root()));
  auto list = Resources::LoadText("CSVRoot/CSVRoot");
  ASSERT_TRUE(list);
  EXPECT_NE(list->find("CSVCar"), std::string::npos);
  // With no saved value nothing is left to do: the variable was unset before the test and is unset
  // now.
  if (saved) setenv("PADDY_ASSETS", saved->c_str(), 1);
}

}  // namespace
}  // namespace engine
