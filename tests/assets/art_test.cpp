// Every picture under assets/art loads through the game's own atlas and renderer path, draws
// something, uses only what the small SVG loader understands, and the frames the game looks up
// by name (one per table row where a table decides how many) are all there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/sdl_backend.h"
#include "engine/render/sprite_atlas.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(PADDY_SOURCE_DIR) / "assets";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Atlas folder -> sprite names, from the files on disk.
std::map<std::string, std::vector<std::string>> ArtFolders() {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& e : fs::directory_iterator(kAssets / "art")) {
    if (!e.is_directory()) continue;
    for (const auto& f : fs::directory_iterator(e.path()))
      if (f.path().extension() == ".svg") out[e.path().filename().string()].push_back(f.path().stem().string());
  }
  for (auto& [atlas, names] : out) std::sort(names.begin(), names.end());
  return out;
}

// Data rows of a shipped table (the first two lines are the column names and types).
int TableRows(const std::string& table) {
  std::ifstream in(kAssets / "CSVRoot" / (table + ".csv"));
  int lines = 0;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "\r") ++lines;
  return std::max(0, lines - 2);
}

std::set<std::string> AllNames() {
  std::set<std::string> names;
  for (const auto& [atlas, list] : ArtFolders()) names.insert(list.begin(), list.end());
  return names;
}

struct ArtTest : ::testing::Test {
  void SetUp() override { SpriteAtlases::SetArtRoot((kAssets / "art").string()); }
  void TearDown() override { SpriteAtlases::Clear(); }
};

}  // namespace

TEST_F(ArtTest, SpriteNamesAreUniqueAcrossAtlases) {
  std::map<std::string, std::string> seen;
  for (const auto& [atlas, names] : ArtFolders())
    for (const auto& n : names) {
      auto [it, fresh] = seen.emplace(n, atlas);
      EXPECT_TRUE(fresh) << n << " is in both " << it->second << " and " << atlas;
    }
}

TEST_F(ArtTest, FilesUseOnlyWhatTheLoaderDraws) {
  // The loader has no text, filters, masks, clipping, patterns, style sheets or references.
  const std::vector<std::string> banned = {"<text", "<filter", "<mask", "<clipPath", "<pattern", "<style", "<use",
                                           "<image", "<foreignObject", "class=", "href", "rgba("};
  for (const auto& [atlas, names] : ArtFolders())
    for (const auto& n : names) {
      std::string svg = ReadAll(kAssets / "art" / atlas / (n + ".svg"));
      for (const auto& word : banned) EXPECT_EQ(svg.find(word), std::string::npos) << atlas << "/" << n << ": " << word;
      Sprite probe(n, nullptr, Sprite::Source::Svg, svg);
      EXPECT_TRUE(ReadSvgFrameInfo(svg, probe)) << atlas << "/" << n << " has no size";
    }
}

TEST_F(ArtTest, EveryPictureRasterisesAndDrawsSomething) {
  auto backend = SdlBackend::CreateSoftware(720, 1280);
  ASSERT_TRUE(backend);
  backend->SetArtScale(1);
  for (const auto& [atlas, names] : ArtFolders()) {
    SpriteAtlas* a = SpriteAtlases::Get(atlas);
    for (const auto& n : names) {
      const Sprite* s = a->GetSprite(n);
      ASSERT_NE(s, nullptr) << atlas << "/" << n;
      int w = static_cast<int>(s->width), h = static_cast<int>(s->height);
      ASSERT_TRUE(w > 0 && h > 0 && w <= 720 && h <= 1280) << atlas << "/" << n << " " << w << "x" << h;
      DrawList list;
      list.clearColor = Color(0, 0, 0, 0);
      DrawItem it;
      it.sprite = s;
      it.w = static_cast<float>(w);
      it.h = static_cast<float>(h);
      list.Add(it);
      backend->Draw(list);
      PixelImage img = backend->ReadPixels();
      ASSERT_FALSE(img.empty());
      long opaque = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (img.At(x, y).a > 24) ++opaque;
      double share = static_cast<double>(opaque) / (static_cast<double>(w) * h);
      // Even the thinnest particle covers a tenth of its box; a broken file draws nothing.
      EXPECT_GE(share, 0.08) << atlas << "/" << n << " draws almost nothing";
    }
  }
}

TEST_F(ArtTest, NineSlicePicturesKeepTheirCornersInsideTheBorder) {
  for (const auto& [atlas, names] : ArtFolders())
    for (const auto& n : names) {
      Sprite* s = SpriteAtlases::Get(atlas)->GetSprite(n);
      if (s->border.IsZero()) continue;
      EXPECT_LT(s->border.left + s->border.right, s->width) << n;
      EXPECT_LT(s->border.bottom + s->border.top, s->height) << n;
    }
}

TEST_F(ArtTest, FramesLookedUpByNameExist) {
  std::set<std::string> names = AllNames();
  std::vector<std::string> wanted = {"rice_0_0", "land_water", "dog", "cat", "speedup", "bird", "pest", "coin",
                                     "bg_farm", "bg_loading", "logo", "panel_card", "panel_ribbon", "btn_green",
                                     "btn_red", "btn_yellow", "btn_gray", "btn_close", "check_on", "check_off",
                                     "bar_frame", "bar_fill", "reddot", "hint_hand", "icon_lock", "avatar",
                                     "fx_sparkle", "fx_leaf", "fx_star", "fx_dust"};
  // One frame per table row: plots by land level, house, car and clothes by level, badges by title,
  // sign-in pictures by day and seed pictures by seed.
  const std::vector<std::pair<std::string, std::string>> perRow = {
      {"land_", "CSVLandLvUp"}, {"house_", "CSVHouse"},       {"car_", "CSVCar"},   {"clothes_", "CSVClothes"},
      {"title_", "CSVHonourTitle"}, {"sign_", "CSVSign"},     {"seed_", "CSVSeedBase"}};
  for (const auto& [prefix, table] : perRow) {
    int rows = TableRows(table);
    EXPECT_GT(rows, 0) << table;
    for (int i = 0; i < rows; ++i) wanted.push_back(prefix + std::to_string(i));
  }
  for (int s = 0; s < TableRows("CSVSeedBase"); ++s) {
    wanted.push_back("rice_" + std::to_string(s) + "_1");
    wanted.push_back("rice_" + std::to_string(s) + "_2");
  }
  for (int e = 0; e < 4; ++e) wanted.push_back("event_" + std::to_string(e));  // one per random-event type
  for (int n = 1; n <= 8; ++n)
    for (const char* part : {"head", "hat", "torso", "arm_l", "arm_r", "leg_l", "leg_r"})
      wanted.push_back("boy" + std::to_string(n) + "_" + part);
  for (const auto& w : wanted) EXPECT_TRUE(names.count(w)) << "missing picture " << w;
}
