/*
 * Checks font lookup and the fallback when the font file is missing. Font::SetFile changes what
 * the shared Font::Default() uses, so the second test puts the setting back before it ends.
 */
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace engine;

TEST(Font, FoundThroughFontconfigOrTheSetting) {
  std::string error;
  std::string path = Font::Locate(&error);
  if (path.empty()) {
    // Without the package the message says what to install.
    EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos) << error;
    return;
  }
  EXPECT_NE(path.find("wqy"), std::string::npos) << path;
  EXPECT_GT(Font::Default().Advance(U'稻', 28), 20);
  EXPECT_GE(Font::Default().LineHeight(28), 28);
}

TEST(Font, AMissingFileIsAClearErrorNotACrash) {
  LogCapture log;
  Font::SetFile("/nonexistent/paddy.ttf");
  EXPECT_FALSE(Font::Default().available());
  EXPECT_NE(Font::Default().error().find("/nonexistent/paddy.ttf"), std::string::npos);
  EXPECT_TRUE(log.ContainsPart("/nonexistent/paddy.ttf"));
  EXPECT_EQ(Font::Default().Handle(20), nullptr);
  EXPECT_GT(Font::Default().Advance(U'a', 20), 0);  // layout still has widths to work with
  // Drops the missing path, so later tests get the normal lookup again; the font must then be
  // available exactly when Locate finds a file.
  Font::SetFile("");
  EXPECT_EQ(Font::Default().available(), !Font::Locate(nullptr).empty());
}
