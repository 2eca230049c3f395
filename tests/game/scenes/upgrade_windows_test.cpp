// The seed upgrade, land upgrade and estate panels as laid out on the screens the game supports,
// for a new, a mid-game and a top player: every text fits its line, nothing in a row overlaps,
// the card with its ribbon and close button stays on the canvas, tap targets are 88 units or more,
// and the price colours read at 4.5:1 or better.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/panels/price_colors.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_seed_up.h"
#include "game/ui/ui_manager.h"

using engine::GameObject;
using engine::Rect;
using engine::Transform;

namespace {

// One test parameter: the canvas size, and the key that Prepare turns into save data. The key is
// also the last part of the test's name.
struct Layout {
  int w, h;
  const char* player;
};

// Builds the rectangle from corners 0 and 2, which are diagonal opposites. That describes the
// object just as long as it is not rotated; a turned one would need all four corners.
Rect WorldRect(Transform* t) {
  auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// Half a unit of slack on every side absorbs rounding in the layout: an edge at 100.4 still counts
// as inside an outer edge at 100, one at 100.6 does not.
bool Inside(const Rect& in, const Rect& out) {
  constexpr float e = 0.5f;
  return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
         in.y + in.height <= out.y + out.height + e;
}

// The two must share more than half a unit on both axes. Neighbours that touch, or that cross by
// 0.4 through rounding, are not an overlap.
bool Overlap(const Rect& a, const Rect& b) {
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

// Edits the save before the scene is built from it. A key without a branch here, such as "fresh",
// leaves the save as Boot supplies it, and "almost" leaves the estate value alone in the same way.
void Prepare(DataSave& d, const std::string& player) {
  if (player == "mid") {
    d.coin = 25000;
    d.estate = 320000;
    d.seedUpLv = {6, 4, 2, 0, -1, -1, -1, -1};
    d.landUpLv = {7, 6, 5, 3, 0, -1};
    d.houseLv = 2;
    d.carLv = 1;
    d.clothesLv = 3;
  } else if (player == "top") {
    d.coin = 2000000000;
    d.estate = 2000000000;
    d.seedUpLv = {9, 9, 9, 9, 9, 9, 9, 9};
    d.landUpLv = {19, 19, 19, 19, 19, 19};
    d.houseLv = 5;
    d.carLv = 5;
    d.clothesLv = 7;
  } else if (player == "almost") {  // one step from the top: the longest prices
    d.coin = 0;
    d.seedUpLv = {8, 8, 8, 8, 8, 8, 8, 8};
    d.landUpLv = {18, 18, 18, 18, 18, 18};
    d.houseLv = 4;
    d.carLv = 4;
    d.clothesLv = 6;
  }
}

// Relative luminance as WCAG defines it: each sRGB channel, from 0 to 1, is made linear before the
// weighted sum. Alpha is ignored, so the result holds for opaque colours.
double Luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The lighter colour goes on top of the fraction, so the order of the arguments does not matter
// and the result is at least 1. White against black gives 1.05 / 0.05 = 21.
double Contrast(engine::Color a, engine::Color b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

}  // namespace

class UpgradeWindowsTest : public FarmSceneTest, public ::testing::WithParamInterface<Layout> {
 protected:
  // Runs before the test body calls Boot, so the scene is built at the size under test.
  void SetUp() override {
    engine::Screen::width = GetParam().w;
    engine::Screen::height = GetParam().h;
  }
  // The screen size is static and outlives the test; without this the next test would start with
  // the last size used here.
  void TearDown() override {
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
  }

  // Checks one open panel: `rows` are the children of its content.
  void CheckPanel(GameObject* root, Transform* rows) {
    SCOPED_TRACE(root->name());
    const Rect canvas = WorldRect(GameObject::Find("Canvas")->transform());
    // The card is found by its position, so the order of the root's children matters to this
    // check.
    Transform* card = root->transform()->GetChild(1);
    EXPECT_TRUE(Inside(WorldRect(card), canvas));
    // These two are held to the canvas and not to the card, so they may stick out over the card's
    // edge.
    for (const char* part : {"ribbon", "btnClose"}) {
      Transform* t = nullptr;
      for (Transform* c : card->children())
        if (c->name() == part) t = c;
      // A failed ASSERT leaves CheckPanel alone; OpenAndCheck still goes on to close the panel.
      ASSERT_NE(t, nullptr) << part;
      EXPECT_TRUE(Inside(WorldRect(t), canvas)) << part;
    }
    for (Transform* row : rows->children()) {
      const Rect rowRect = WorldRect(row);
      EXPECT_TRUE(Inside(rowRect, WorldRect(card)));
      std::vector<std::pair<std::string, Rect>> parts;
      for (Transform* part : row->children()) {
        // A hidden part may lie in the same place as a visible one, so it takes no part in the fit
        // and overlap checks.
        if (!part->gameObject()->activeSelf()) continue;
        const Rect r = WorldRect(part);
        EXPECT_TRUE(Inside(r, rowRect)) << part->name();
        parts.emplace_back(part->name(), r);
        for (auto* text : part->gameObject()->GetComponentsInChildren<engine::Text>(false)) {
          const Rect tr = WorldRect(text->transform());
          EXPECT_GE(text->fontSize, 28) << text->text();
          // Guards the fit check below: a text that was never measured would report width 0 and
          // pass it.
          if (!text->text().empty()) {
            EXPECT_GT(text->preferredWidth(), 0) << "the text is measured";
          }
          EXPECT_LE(text->preferredWidth(), tr.width + 0.5f) << "\"" << text->text() << "\" is cut or wraps";
        }
        if (part->name() == "btnUp" || part->name() == "goBtnUp") {
          EXPECT_GE(r.width, 88 - 0.5f);
          EXPECT_GE(r.height, 88 - 0.5f);
        }
      }
      // Starting j after i compares each pair once: four visible parts give six comparisons.
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
    }
  }

  // Goes through the HUD button as a player would. The second of game time after the click lets
  // the panel open before it is measured, and the one after Close lets it go before the next panel
  // is opened. The content callback is there because the rows are reached through a member of the
  // concrete panel type.
  template <class T>
  void OpenAndCheck(const char* hudButton, std::function<Transform*(T*)> content) {
    hud()->OnBtnClick(GameObject::Find(hudButton)->transform());
    world.Advance(1.0f);
    T* panel = UIManager::Instance->GetWindow<T>(true);
    ASSERT_NE(panel, nullptr);
    CheckPanel(panel->gameObject(), content(panel));
    panel->Close();
    world.Advance(1.0f);
  }
};

TEST_P(UpgradeWindowsTest, NothingIsCutOffOrOverlapping) {
  const std::string player = GetParam().player;
  Boot([&](DataSave& d) { Prepare(d, player); });
  HoldEvents();
  OpenAndCheck<UISeedUp>("seedRoot", [](UISeedUp* p) { return p->trsContent; });
  OpenAndCheck<UILandUp>("landRoot", [](UILandUp* p) { return p->trsContent; });
  OpenAndCheck<UIEstate>("houseRoot", [](UIEstate* p) { return p->trsContent; });
  // The estate header's texts fit too.
  auto* estate = UIManager::Instance->GetWindow<UIEstate>(false);
  // These texts lie outside the content rows, so CheckPanel has not measured them. They are read
  // after OpenAndCheck has closed the panel, which relies on the window object still being there.
  for (engine::Text* t : {estate->txtPrestige, estate->txtEstateTip})
    EXPECT_LE(t->preferredWidth(), WorldRect(t->transform()).width + 0.5f) << t->text();
}

// Eight of the sixteen possible pairs: each of the four sizes runs with two of the four players,
// and each player on two sizes.
INSTANTIATE_TEST_SUITE_P(Screens, UpgradeWindowsTest,
                         ::testing::Values(Layout{720, 1280, "fresh"}, Layout{540, 960, "mid"},
                                           Layout{1080, 2340, "top"}, Layout{1536, 2048, "almost"},
                                           Layout{720, 1280, "almost"}, Layout{1080, 2340, "mid"},
                                           Layout{540, 960, "top"}, Layout{1536, 2048, "fresh"}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           // Test names may hold just letters, digits and underscores, and must
                           // differ from one another: the first layout becomes "720x1280_fresh".
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_" +
                                  info.param.player;
                         });

TEST(PriceColours, ReadAtFourAndAHalfToOneOnTheCreamCardAndTheWhiteRow) {
  // Both backgrounds are written out here, so a new card or row colour in the panels has to be
  // repeated in this test.
  const engine::Color cream = engine::ColorFromBytes(0xff, 0xf8, 0xe1), row = engine::ColorFromBytes(0xff, 0xfd, 0xf5);
  for (engine::Color c : {PriceColors::Ok(), PriceColors::Less()}) {
    EXPECT_GE(Contrast(c, cream), 4.5);
    EXPECT_GE(Contrast(c, row), 4.5);
  }
  // A pure green (0, 1, 0) has luminance 0.7152 and the cream about 0.94, which gives 0.99 / 0.77,
  // or about 1.3.
  EXPECT_LT(Contrast(engine::Color::green(), cream), 4.5) << "why the plain green is not used";
}
