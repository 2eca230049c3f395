// The sign-in calendar, the offline dialog and the speed-up dialog as laid out on the screens the
// game supports, for a new, a mid-game and a top player: the cards stay on the canvas, every text
// fits its box (the two sentences in their lines), no two parts overlap, tap targets are 88 units or
// more, and texts read at 4.5:1 on what is behind them (taken, grayed days included).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/panels/ui_offline.h"
#include "game/panels/ui_sign.h"
#include "game/panels/ui_sign_item.h"
#include "game/panels/ui_speed_up.h"
#include "game/ui/ui_manager.h"

using engine::GameObject;
using engine::Rect;
using engine::Transform;

namespace {

// One run: a screen size in pixels and the key that Prepare turns into a record.
struct Layout {
  int w, h;
  const char* player;
};

// For comparing parts that have different parents. Like the corners it reads, it holds for
// unrotated rects only.
Rect WorldRect(Transform* t) {
  auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}
// Size in the object's own units, before the scale of its parents. Minimum tap sizes and text
// boxes are measured with this, positions with WorldRect.
Rect LocalRect(Transform* t) { return t->gameObject()->GetComponent<engine::RectTransform>()->rect(); }

// Each edge may stick out by half a unit, so rounding does not fail a part that touches the
// border: with the outer left edge at 0, -0.4 passes and -0.6 does not.
bool Inside(const Rect& in, const Rect& out) {
  constexpr float e = 0.5f;
  return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
         in.y + in.height <= out.y + out.height + e;
}
// Rects that touch, or share up to half a unit, count as apart. If a ends at 10, a b starting at
// 9.6 is clear of it and one at 9.4 overlaps, provided they also meet on the other axis.
bool Overlap(const Rect& a, const Rect& b) {
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

// Relative luminance as in WCAG: each sRGB channel is made linear first, then weighted. The
// weights add up to 1, so black gives 0 and white 1. Alpha plays no part.
double Luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The swap puts the lighter colour on top, so the order of the arguments does not matter. White on
// black gives 1.05 / 0.05 = 21, equal colours give 1.
double Contrast(engine::Color a, engine::Color b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}
// A picture's colour under its Image tint; a white tint leaves it as it is. The result is opaque
// whatever the alphas were.
engine::Color Times(engine::Color a, engine::Color b) { return engine::Color(a.r * b.r, a.g * b.g, a.b * b.b, 1); }
// What the gray shader makes of a colour: its luminance as a gray.
engine::Color Grayed(engine::Color c) {
  // Weighs the stored channel values, not the linear ones Luminance uses, so the two are not
  // interchangeable. An untinted plate (243, 226, 192) becomes a gray of about 227.
  const float l = static_cast<float>(0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
  return engine::Color(l, l, l, 1);
}

// These three stand for what is behind the texts; no pixels are read. If the art changes colour,
// change them too, or the contrast checks go on measuring the old one.
const engine::Color kCream = engine::ColorFromBytes(0xff, 0xf8, 0xe1);
const engine::Color kPlateSprite = engine::ColorFromBytes(0xf3, 0xe2, 0xc0);  // panel_inner's fill
const engine::Color kButtonSprite = engine::ColorFromBytes(0x43, 0xa0, 0x47);  // btn_green's face

// Looks at direct children only and returns the first match, or null. Callers that use the result
// at once rely on the part being there.
Transform* Child(Transform* t, const std::string& name) {
  for (Transform* c : t->children())
    if (c->name() == name) return c;
  return nullptr;
}

// Fills the record before the farm starts. Each known player gets an offlineTime in the past,
// which the test needs for the offline dialog to have a gain. An unknown key would get only the
// planted plot.
void Prepare(DataSave& d, const std::string& player) {
  const int64_t now = engine::Clock::UtcTicks();
  if (player == "fresh") {
    // Counted in seconds: 11250 is 3 h 7 min 30 s. The LL keeps the product with the tick unit in
    // 64 bits.
    d.offlineTime = now - 11250LL * App::TIMERECORD_UNIT;
  } else if (player == "mid") {
    d.coin = 25000;
    d.signDayRecord = 3;
    d.lastSignTime = engine::Clock::LocalMidnightTicks(0);
    d.houseLv = 2;
    d.carLv = 1;
    d.clothesLv = 3;
    d.offlineTime = now - 3 * 3600LL * App::TIMERECORD_UNIT;
  } else if (player == "top") {
    d.coin = 2000000000;
    d.signDayRecord = 7;
    d.lastSignTime = engine::Clock::LocalMidnightTicks(0);
    d.houseLv = 5;
    d.carLv = 5;
    d.clothesLv = 7;
    d.offlineTime = now - 400LL * 86400 * App::TIMERECORD_UNIT;  // a long way: the longest sentence
  }
  // Done for every player. The time is 600 s ahead and the test advances the world by 6.7 s in
  // all, so it is not reached before the speed-up dialog is checked.
  d.landSeedLv[0] = 0;
  d.landSeedTimeRecord[0] = now + 600LL * App::TIMERECORD_UNIT;  // the speed-up sprite can be tapped
}

}  // namespace

class RewardWindowsTest : public FarmSceneTest, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    engine::Screen::width = GetParam().w;
    engine::Screen::height = GetParam().h;
  }
  // The screen size is static, so it is put back for the tests that follow in the same process.
  void TearDown() override {
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
  }

  // `behind` is the opaque colour the caller worked out for the background. `wraps` is true for
  // the sentences that may take several lines.
  static void CheckText(engine::Text* text, engine::Color behind, bool wraps) {
    SCOPED_TRACE(text->gameObject()->name() + " \"" + text->text() + "\"");
    EXPECT_GE(text->fontSize, 28);
    const Rect box = LocalRect(text->transform());
    const float w = text->preferredWidth(), h = text->preferredHeight();
    // A text that was never measured would have width 0 and pass the fit checks below.
    if (!text->text().empty()) {
      EXPECT_GT(w, 0) << "the text is measured";
    }
    if (wraps) {
      EXPECT_LE(h, box.height + 0.5f) << "its lines overflow";  // the height of the wrapped lines
    } else {
      // For a single line the preferred width is that of the unbroken text, so more than the box
      // means it is cut or wrapped.
      EXPECT_LE(w, box.width + 0.5f) << "cut or wrapped";
      EXPECT_LE(h, box.height + 0.5f);
    }
    EXPECT_GE(Contrast(text->color, behind), 4.5);
  }

  // The card (child 1) on the canvas with its ribbon and close button; the other active parts of the
  // card inside it and apart from each other (`skip`: parts checked by the caller).
  static void CheckCard(GameObject* root, const std::vector<std::string>& skip) {
    SCOPED_TRACE(root->name());
    const Rect canvas = WorldRect(GameObject::Find("Canvas")->transform());
    // The card must be child 1 of the window, with its parts as direct children.
    Transform* card = root->transform()->GetChild(1);
    const Rect cardRect = WorldRect(card);
    EXPECT_TRUE(Inside(cardRect, canvas));
    std::vector<std::pair<std::string, Rect>> parts;
    for (Transform* part : card->children()) {
      if (!part->gameObject()->activeSelf()) continue;
      const std::string& name = part->name();
      const Rect r = WorldRect(part);
      // These two may reach over the card's edge, so they are held to the canvas and kept out of
      // the overlap pairs.
      if (name == "ribbon" || name == "btnClose") {
        EXPECT_TRUE(Inside(r, canvas)) << name;
        continue;
      }
      if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
      EXPECT_TRUE(Inside(r, cardRect)) << name;
      parts.emplace_back(name, r);
      // True only when the name starts with "btn".
      if (name.rfind("btn", 0) == 0) {
        EXPECT_GE(LocalRect(part).width, 88 - 0.5f) << name;
        EXPECT_GE(LocalRect(part).height, 88 - 0.5f) << name;
      }
    }
    // j starts after i, so each pair is compared once and no part with itself.
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
    // The loop passed over the close button before its size check, so it is measured here. A
    // failed ASSERT leaves only this method; the caller goes on.
    Transform* close = Child(card, "btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_GE(LocalRect(close).width, 88 - 0.5f);
    EXPECT_FALSE(Overlap(WorldRect(close), WorldRect(Child(card, "ribbon"))));
  }

  // The background is the green face under the button's own tint, so the button needs an Image.
  static void CheckButtonCaption(Transform* button) {
    const engine::Color face = Times(kButtonSprite, button->gameObject()->GetComponent<engine::Image>()->color);
    for (auto* t : button->gameObject()->GetComponentsInChildren<engine::Text>(false)) CheckText(t, face, false);
  }

  void CheckSign(UISign* sign) {
    // "content" holds the seven rows, which are checked one by one below.
    CheckCard(sign->gameObject(), {"content"});
    Transform* card = sign->transform()->GetChild(1);
    const Rect cardRect = WorldRect(card);
    CheckText(Child(card, "txtNote")->gameObject()->GetComponent<engine::Text>(), kCream, false);
    std::vector<Rect> rows;
    // All rows are measured first, because each day's arrow is compared with every row, later ones
    // too.
    for (int day = 0; day < 7; ++day) rows.push_back(WorldRect(sign->Item(day)->transform()));
    for (int day = 0; day < 7; ++day) {
      SCOPED_TRACE("day " + std::to_string(day));
      UISignItem* item = sign->Item(day);
      Transform* row = item->transform();
      const Rect rowRect = rows[static_cast<size_t>(day)];
      EXPECT_TRUE(Inside(rowRect, cardRect));
      EXPECT_GE(LocalRect(row).height, 88);
      for (int other = day + 1; other < 7; ++other)
        EXPECT_FALSE(Overlap(rowRect, rows[static_cast<size_t>(other)])) << other;
      // The parts of a row: within it and apart (the tag lies over the picture on purpose).
      const char* names[] = {"txtDay", "imgRewardItem", "txtRewardItemNum", "goGainedTag"};
      std::vector<std::pair<std::string, Rect>> parts;
      for (const char* n : names) {
        Transform* part = Child(row, n);
        // All four parts must exist in every row, even those hidden at the moment; only the shown
        // ones are measured.
        ASSERT_NE(part, nullptr) << n;
        if (!part->gameObject()->activeSelf()) continue;
        EXPECT_TRUE(Inside(WorldRect(part), rowRect)) << n;
        parts.emplace_back(n, WorldRect(part));
      }
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
          // The picture comes before the tag in `names`, so this one order of the pair is enough.
          const bool overlay = (parts[i].first == "imgRewardItem" && parts[j].first == "goGainedTag");
          if (!overlay) {
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
          }
        }
      // The mask frames the row and stays on the card; the arrow sits in the gap above, on no row.
      EXPECT_TRUE(Inside(WorldRect(item->imgMask->transform()), cardRect));
      // Measured for each day whether or not it is showing, so the arrow's place is checked on all
      // seven rows.
      const Rect arrow = WorldRect(item->goCurDay->transform());
      EXPECT_TRUE(Inside(arrow, cardRect));
      for (const Rect& r : rows) EXPECT_FALSE(Overlap(arrow, r));
      EXPECT_FALSE(Overlap(arrow, WorldRect(Child(card, "ribbon"))));
      // Texts on the dark plate, before and after graying.
      const engine::Color plate = Times(kPlateSprite, Child(row, "plate")->gameObject()->GetComponent<engine::Image>()->color);
      // The tint comes first and the graying after it.
      const engine::Color behind = item->isSign ? Grayed(plate) : plate;
      CheckText(item->txtDay, behind, false);
      CheckText(item->txtRewardItemNum, behind, false);
      if (item->isSign) {
        for (auto* t : item->goGainedTag->GetComponentsInChildren<engine::Text>(false)) {
          // The tag's texts lie on its own band, so the band's tint gives their background, not
          // the row's plate.
          const engine::Color band = Child(item->goGainedTag->transform(), "band")->gameObject()->GetComponent<engine::Image>()->color;
          CheckText(t, Times(kPlateSprite, band), false);
        }
      }
    }
  }
};

TEST_P(RewardWindowsTest, NothingIsCutOffOrOverlappingAndEveryTextReads) {
  const std::string player = GetParam().player;
  Boot([&](DataSave& d) { Prepare(d, player); });
  HoldEvents();
  world.Advance(1.0f);

  // Nothing here opens this dialog; the start after a time away does. A non-null window does not
  // prove it opened, as UISpeedUp is fetched the same way before its Open, hence the check of
  // mCoin.
  UIOffline* offline = UIManager::Instance->GetWindow<UIOffline>(true);
  ASSERT_NE(offline, nullptr);
  ASSERT_GT(offline->mCoin, 0) << "the dialog opened with a gain";
  CheckCard(offline->gameObject(), {});
  CheckText(offline->txtOfflineTip, kCream, true);
  CheckText(offline->txtValue, kCream, false);
  CheckButtonCaption(Child(offline->transform()->GetChild(1), "btnAd"));
  offline->Close();
  world.Advance(1.0f);

  hud()->OnBtnClick(GameObject::Find("signRoot")->transform());
  world.Advance(1.0f);
  UISign* sign = UIManager::Instance->GetWindow<UISign>(true);
  ASSERT_NE(sign, nullptr);
  CheckSign(sign);
  sign->Close();
  world.Advance(1.0f);

  // Both dialogs above must be closed and counted out before the third one opens.
  ASSERT_EQ(Ctrl().dialogNums, 0);
  UISpeedUp* speedUp = UIManager::Instance->GetWindow<UISpeedUp>(true);
  ASSERT_NE(speedUp, nullptr);
  speedUp->Open();
  world.Advance(2.7f);
  CheckCard(speedUp->gameObject(), {});
  CheckText(speedUp->txtDesc, kCream, true);
  CheckText(speedUp->txtTime, kCream, false);
  CheckButtonCaption(Child(speedUp->transform()->GetChild(1), "btnAd"));
}

// Eight of the twelve pairs, each screen with two different players. The pairs must differ, since
// the run's name is made from them.
INSTANTIATE_TEST_SUITE_P(Screens, RewardWindowsTest,
                         ::testing::Values(Layout{720, 1280, "fresh"}, Layout{540, 960, "mid"},
                                           Layout{1080, 2340, "top"}, Layout{1536, 2048, "mid"},
                                           Layout{540, 960, "top"}, Layout{1080, 2340, "fresh"},
                                           Layout{1536, 2048, "top"}, Layout{720, 1280, "mid"}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           // Gives names such as 720x1280_fresh. GoogleTest takes only letters,
                           // digits and underscores here, so a new player key must keep to those.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_" +
                                  info.param.player;
                         });
