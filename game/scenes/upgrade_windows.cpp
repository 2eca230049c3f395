/*
 * Builds three window templates in code: a stretched root that is switched off, a darkened
 * background, a centred card, a panel component on the root and rows on the card. Window makes the
 * shared frame and returns the card, from which the builders climb to the root. The two upgrade
 * lists run through AddListWindow, BuildUpRow and AddUpItem, while the estate window lays out its
 * own header and rows. Panels and items keep raw pointers into the tree they sit in. Positions are
 * summed by hand, so a changed height or pitch must be followed through the constants.
 */
#include "game/scenes/upgrade_windows.h"

#include <string>

#include "engine/render/sprite_atlas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/e_estate_type.h"
#include "game/panels/price_colors.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_estate_item.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_land_up_item.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_seed_up_item.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/ui_alert_open.h"
#include "game/ui/ui_atlas_frame.h"

using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color kBrown = UiParts::Brown();
// A row's width inside the 660 card, and the room above the rows that the ribbon takes.
constexpr float kCardWidth = 660;
// Leaves 12 free on either side of the card.
constexpr float kRowWidth = 636;
// The ribbon is 100 high and raised by 36, so it reaches 64 into the card and the rows begin 20
// below it.
constexpr float kRowsTop = 84;
constexpr float kCardBottom = 14;

// Root, dim background (child 0) and card (child 1) of a panel of `cardHeight`, with the ribbon
// title and the close button.
RectTransform* Window(const std::string& name, Transform* parent, const std::string& title, float cardHeight) {
  // The root is switched off before children and components are attached, so a half-built panel is
  // not shown.
  RectTransform* root = UiParts::Stretched(name, parent);
  root->gameObject()->SetActive(false);
  RectTransform* bg = UiParts::Stretched("imgBg", root->transform());
  // Raycast is on so that taps beside the card stop here instead of reaching what lies behind the
  // window.
  UiParts::Picture(bg, "", true)->color = engine::Color(0, 0, 0, 0.6f);
  // Must be made after the background, because the card has to be child 1 of the root.
  RectTransform* card = UiParts::Rect("container", root->transform(), {0.5f, 0.5f}, {0, -10}, {kCardWidth, cardHeight});
  card->gameObject()->AddComponent<engine::CanvasGroup>();
  UiParts::Picture(card, "panel_card", true);
  auto* ribbon = UiParts::Rect("ribbon", card->transform(), {0.5f, 1}, {0, 36}, {420, 100});
  UiParts::Picture(ribbon, "panel_ribbon");
  UiParts::Label(UiParts::Stretched("txtTitle", ribbon->transform()), title, 40, engine::Color::white());
  UiParts::Button("btnClose", card->transform(), {1, 1}, {24, 24}, {88, 88}, "btn_close", "", 28);
  root->gameObject()->AddComponent<UIAlertOpen>();
  // The caller gets the card, not the root; the root is the card's parent, and the panel component
  // still has to be added there.
  return card;
}

// A text that starts empty, for the panel or item to fill. The pivot equals the anchor, so with
// anchor {0, 1} the position runs from the parent's top left corner and y grows more negative
// downwards.
engine::Text* Line(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, int fontSize,
                   engine::Color color = kBrown, TextAnchor align = TextAnchor::MiddleLeft) {
  return UiParts::Label(UiParts::Rect(name, parent, anchor, pos, size), "", fontSize, color, align);
}

// A picture whose sprite comes from an atlas by name template and index. The Image and the
// UIAtlasFrame share one object, so a caller that needs the Image can fetch it from the returned
// frame.
UIAtlasFrame* Frame(RectTransform* rect, const std::string& atlas, const std::string& nameTemplate, int index) {
  engine::Image* img = UiParts::Picture(rect, "");
  img->preserveAspect = true;
  auto* frame = rect->gameObject()->AddComponent<UIAtlasFrame>();
  frame->atlas = engine::SpriteAtlases::Get(atlas);
  frame->atlasNameTemplate = nameTemplate;
  frame->lockedSize = true;
  // Comes last, once the atlas, the template and the size lock are set.
  frame->SetIndex(index);
  return frame;
}

// The price: a coin and the amount beside it.
engine::Text* Price(RectTransform* holder) {
  UiParts::Picture(UiParts::Rect("coin", holder->transform(), {0, 0.5f}, {0, 0}, {34, 34}), "coin");
  // Takes the width left beside the coin: a holder 168 wide gives 130. The holder needs a fixed
  // size, since sizeDelta is not the width of a stretched rectangle.
  auto* txt = UiParts::Rect("txtCoin", holder->transform(), {0, 0.5f}, {38, 0}, {holder->sizeDelta.x - 38, 36});
  return UiParts::Label(txt, "X0", 28, PriceColors::Ok(), TextAnchor::MiddleLeft);
}

// A plate in place of the price and the button: the lock (dark) or the top level (gold).
GameObject* Plate(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, bool lock) {
  RectTransform* plate = UiParts::Rect(name, parent, anchor, pos, size);
  UiParts::Picture(plate, "panel_inner")->color =
      lock ? engine::Color(0.16f, 0.11f, 0.09f, 0.92f) : engine::ColorFromBytes(0xff, 0xe0, 0x82);
  if (lock) UiParts::Picture(UiParts::Rect("icon", plate->transform(), {0, 0.5f}, {16, 0}, {40, 46}), "icon_lock");
  // With the lock, the icon ends at 16 + 40 = 56 and the text starts at 60; without it, the text
  // is centred over the whole plate.
  auto* text = UiParts::Rect("txt", plate->transform(), {0, 0.5f}, {lock ? 60.0f : 0.0f, 0},
                             {size.x - (lock ? 64.0f : 0.0f), size.y});
  UiParts::Label(text, lock ? "未解锁" : "已满级", 30, lock ? engine::Color::white() : kBrown,
                 lock ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
  return plate->gameObject();
}

// The common shape of a seed or land row: picture left; the texts in the middle (a seed row puts
// its second change beside the name, a land row gives it a fourth line); the price over the button
// on the right, or the lock or top-level plate in their place.
struct UpRow {
  // Carries the parts from BuildUpRow to AddUpItem and the window builders; it owns none of them.
  GameObject* go;
  RectTransform* pic;
  engine::Text *name, *lv, *first, *second, *coin;
  GameObject *goCoin, *goBtnUp, *goLockTip, *goUpMaxTip;
};

// The picture ends at 108, so the texts start 8 after it. They end at 116 + 340 = 456, just short
// of the right column, which starts at 636 - 10 - 168 = 458.
constexpr float kMiddleX = 116, kMiddleWidth = 340, kRightWidth = 168;

// Lays out one row `top` below the upper edge of the content and returns its parts. The price, the
// button and both plates are left active here, with the plates over the same area as the other
// two.
UpRow BuildUpRow(const std::string& name, Transform* parent, float top, float height, const std::string& firstName,
                 const std::string& secondName, bool secondOnOwnLine) {
  UpRow row{};
  RectTransform* rt = UiParts::Rect(name, parent, {0.5f, 1}, {0, -top}, {kRowWidth, height});
  UiParts::Picture(rt, "panel_row");
  Transform* t = rt->transform();
  row.go = rt->gameObject();
  row.pic = UiParts::Rect("img", t, {0, 0.5f}, {8, 0}, {100, 100});
  const float lines = secondOnOwnLine ? 4 : 3;
  // A seed row of 130 holds 40 + 2 * 34 = 108 of text, so y starts at -11; a land row of 152 holds
  // 142 and starts at -5. Each line then steps y down by its own height.
  float y = -(height - (40 + 34 * (lines - 1))) / 2;  // the lines of the middle, centred
  row.name = Line("txtName", t, {0, 1}, {kMiddleX, y}, {secondOnOwnLine ? kMiddleWidth : 132.0f, 40}, 32);
  // The name is cut to 132 wide to make room here. One of the two branches on secondOnOwnLine
  // fills row.second, so it is not null on return.
  if (!secondOnOwnLine)
    row.second = Line(secondName, t, {0, 1}, {kMiddleX + 136, y}, {kMiddleWidth - 136, 40}, 28);
  y -= 40;
  row.lv = Line("txtLv", t, {0, 1}, {kMiddleX, y}, {kMiddleWidth, 34}, 28);
  y -= 34;
  row.first = Line(firstName, t, {0, 1}, {kMiddleX, y}, {kMiddleWidth, 34}, 28);
  y -= 34;
  if (secondOnOwnLine) row.second = Line(secondName, t, {0, 1}, {kMiddleX, y}, {kMiddleWidth, 34}, 28);
  // Right column: the price over the button (88 high, a direct child of the row, named "btnUp").
  RectTransform* coin = UiParts::Rect("goCoin", t, {1, 1}, {-10, -2}, {kRightWidth, 36});
  row.coin = Price(coin);
  row.goCoin = coin->gameObject();
  // The button's top edge is 92 above the row's bottom. In a row of 130 that is 38 from the top,
  // exactly where the price ends, so a lower row would make them overlap.
  row.goBtnUp = UiParts::Button("btnUp", t, {1, 0}, {-10, 4}, {kRightWidth, 88}, "btn_green", "升级", 32);
  row.goLockTip = Plate("goLockTip", t, {1, 0.5f}, {-10, 0}, {kRightWidth, height - 16}, true);
  row.goUpMaxTip = Plate("goUpMaxTip", t, {1, 0.5f}, {-10, 0}, {kRightWidth, height - 16}, false);
  return row;
}

}  // namespace

namespace {

// A window whose card lists `rows` rows `pitch` apart under "content", the panel's trsContent.
template <class Panel>
Panel* AddListWindow(const std::string& name, Transform* parent, const std::string& title, int rows, float pitch) {
  // The card grows with the rows, as nothing here scrolls: 8 rows at 132 give 84 + 1056 + 14 =
  // 1154.
  RectTransform* card = Window(name, parent, title, kRowsTop + rows * pitch + kCardBottom);
  auto* panel = card->transform()->parent()->gameObject()->AddComponent<Panel>();
  RectTransform* content = UiParts::Rect("content", card->transform(), {0.5f, 1}, {0, -kRowsTop},
                                         {kRowWidth, rows * pitch});
  panel->trsContent = content->transform();
  return panel;
}

// The item of a seed or land row, given the parts every such row has.
template <class Item>
Item* AddUpItem(const UpRow& row, int id) {
  // Item has to declare the fields set below under these same names. The picture and the two
  // remaining texts differ by item type and are left to the caller.
  auto* item = row.go->AddComponent<Item>();
  item->txtName = row.name;
  item->txtLv = row.lv;
  item->txtCoin = row.coin;
  item->goCoin = row.goCoin;
  item->goBtnUp = row.goBtnUp;
  item->goLockTip = row.goLockTip;
  item->goUpMaxTip = row.goUpMaxTip;
  // The loop index of the row, counted from 0 at the top.
  item->id = id;
  return item;
}

}  // namespace

GameObject* UpgradeWindows::BuildSeedUp(Transform* parent) {
  constexpr int kRows = 8;
  constexpr float kPitch = 132, kHeight = 130;
  auto* panel = AddListWindow<UISeedUp>("UISeedUp", parent, "种子升级", kRows, kPitch);
  for (int i = 0; i < kRows; ++i) {
    UpRow row = BuildUpRow("seedUpItem", panel->trsContent, i * kPitch, kHeight, "txtYieldRate", "txtLandLvLimit", false);
    auto* item = AddUpItem<UISeedUpItem>(row, i);
    // The row index also picks the seed's frame, and the item keeps the Image alone.
    item->imgRice = Frame(row.pic, "items", "seed_*", i)->gameObject()->GetComponent<engine::Image>();
    item->txtYieldRate = row.first;
    item->txtLandLvLimit = row.second;
  }
  return panel->gameObject();
}

// Land rows are taller than seed rows because the second change takes a fourth line.
GameObject* UpgradeWindows::BuildLandUp(Transform* parent) {
  constexpr int kRows = 6;
  constexpr float kPitch = 156, kHeight = 152;
  auto* panel = AddListWindow<UILandUp>("UILandUp", parent, "土地升级", kRows, kPitch);
  for (int i = 0; i < kRows; ++i) {
    UpRow row = BuildUpRow("landUpItem", panel->trsContent, i * kPitch, kHeight, "txtGrowthTimeRate",
                           "txtLandSeedLimit", true);
    auto* item = AddUpItem<UILandUpItem>(row, i);
    // Every land row starts on frame 0; the item keeps the UIAtlasFrame itself, so the index can
    // still be changed later.
    item->atlasFrameLand = Frame(row.pic, "farm", "land_*", 0);
    item->txtGrowthTimeRate = row.first;
    item->txtLandSeedLimit = row.second;
  }
  return panel->gameObject();
}

namespace {

// What sets one estate row apart: its type, and the atlas and name template of its picture.
struct EstateRowArt {
  E_EstateType type;
  const char* atlas;
  const char* frames;
};

// Builds one row and fills its UIEstateItem; the row is reached afterwards through its parent, as
// nothing is returned.
void BuildEstateRow(Transform* parent, float top, const EstateRowArt& art) {
  constexpr float kHeight = 236;
  RectTransform* rt = UiParts::Rect("estateItem", parent, {0.5f, 1}, {0, -top}, {kRowWidth, kHeight});
  UiParts::Picture(rt, "panel_row");
  Transform* t = rt->transform();
  auto* item = rt->gameObject()->AddComponent<UIEstateItem>();
  item->type = art.type;
  item->imgEstate = Frame(UiParts::Rect("imgEstate", t, {0, 0.5f}, {12, 0}, {180, 180}), art.atlas, art.frames, 0)
                        ->gameObject()
                        ->GetComponent<engine::Image>();
  // May be 420 wide because it ends at 56, above the price that starts at 64; the lines below stop
  // at 454, before the right column at 456.
  item->txtName = Line("txtName", t, {0, 1}, {204, -12}, {420, 44}, 32);
  item->txtlv = Line("txtlv", t, {0, 1}, {204, -58}, {250, 36}, 28);
  item->txtPrestige = Line("txtPrestige", t, {0, 1}, {204, -96}, {250, 36}, 28);
  item->txtInLineGain = Line("txtInLineGain", t, {0, 1}, {204, -134}, {250, 36}, 28);
  item->txtOfflineGain = Line("txtOfflineGain", t, {0, 1}, {204, -172}, {250, 36}, 28);
  RectTransform* coin = UiParts::Rect("goCoinRoot", t, {1, 1}, {-10, -64}, {170, 44});
  item->txtCoin = Price(coin);
  item->goCoinRoot = coin->gameObject();
  // The button sits in a holder: the panel finds the row as the button's grandparent.
  RectTransform* holder = UiParts::Rect("goBtnUp", t, {1, 0}, {-10, 22}, {170, 96});
  UiParts::Button("btnUp", holder->transform(), {0.5f, 0.5f}, {0, 0}, {170, 96}, "btn_green", "升级", 32);
  // This is the holder, so hiding it hides the button inside as well.
  item->goBtnUp = holder->gameObject();
  // Same anchor, offset and size as the holder, so it covers the button exactly.
  item->goMaxLv = Plate("goMaxLv", t, {1, 0}, {-10, 22}, {170, 96}, false);
}

}  // namespace

// Does not use AddListWindow because a header stands between the ribbon and the rows. The card
// comes to 84 + 112 + 738 + 14 = 948.
GameObject* UpgradeWindows::BuildEstate(Transform* parent) {
  constexpr float kHeader = 112, kPitch = 246;
  RectTransform* card = Window("UIEstate", parent, "我的家园", kRowsTop + kHeader + 3 * kPitch + kCardBottom);
  GameObject* root = card->transform()->parent()->gameObject();
  auto* panel = root->AddComponent<UIEstate>();
  Transform* ct = card->transform();

  // Ten less than kHeader, which leaves a gap above the first row.
  RectTransform* header = UiParts::Rect("header", ct, {0.5f, 1}, {0, -kRowsTop}, {kRowWidth, kHeader - 10});
  UiParts::Picture(header, "panel_inner");
  Transform* ht = header->transform();
  UiParts::Picture(UiParts::Rect("icon", ht, {0, 0.5f}, {14, 0}, {72, 72}), "icon_prestige");
  // A fixed caption, so the panel keeps no pointer to it.
  Line("txtWealth", ht, {0, 1}, {100, -6}, {140, 44}, 30)->SetText("总财富:");
  panel->txtPrestige = Line("txtPrestige", ht, {0, 1}, {230, -6}, {390, 44}, 34);
  panel->txtEstateTip = Line("txtEstateTip", ht, {0, 0}, {100, 6}, {520, 42}, 30);

  RectTransform* content = UiParts::Rect("content", ct, {0.5f, 1}, {0, -(kRowsTop + kHeader)}, {kRowWidth, 3 * kPitch});
  panel->trsContent = content->transform();
  const EstateRowArt rows[] = {{E_EstateType::House, "farm", "house_*"},
                               {E_EstateType::Car, "farm", "car_*"},
                               {E_EstateType::Clothes, "items", "clothes_*"}};
  for (int i = 0; i < 3; ++i) BuildEstateRow(content->transform(), i * kPitch, rows[i]);
  return root;
}

// Appends in the order seed, land, estate and keeps what the list already holds.
void UpgradeWindows::AddTemplates(std::vector<GameObject*>& templates, Transform* parent) {
  templates.push_back(BuildSeedUp(parent));
  templates.push_back(BuildLandUp(parent));
  templates.push_back(BuildEstate(parent));
}
