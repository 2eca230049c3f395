/*
 * Puts together three window trees from UiParts pieces, each following the same path: a
 * switched-off root, a dimming layer, a card on top, and a controller component whose fields are
 * pointed at the labels and pictures just made. Much of the text starts empty or as a placeholder,
 * because the controllers hold the pointers for writing it later. Most buttons are not stored or
 * wired here, so their object names are what sets them apart. Changing a name, or leaving a field
 * unset, therefore affects the controller and not just the look.
 */
#include "game/scenes/farm_windows.h"

#include <string>

#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/farm/ui_seed.h"
#include "game/farm/ui_seed_item.h"
#include "game/panels/ui_random_event.h"
#include "game/panels/ui_unlock_land.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/ui_alert_open.h"
#include "game/ui/ui_atlas_frame.h"
#include "game/ui/ui_frame_index.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color kBrown = UiParts::Brown();
// The deeper tones of the palette's green and red: they read at 4.5:1 on the cream card.
const engine::Color kGreen = engine::ColorFromBytes(0x2e, 0x7d, 0x32);
const engine::Color kRed = engine::ColorFromBytes(0xc6, 0x28, 0x28);

// The root is switched off before the caller adds any component to it, so a controller can be
// attached and have its fields filled before it is first enabled. Builders must leave it off when
// they return.
RectTransform* WindowRoot(const std::string& name, Transform* parent) {
  RectTransform* root = UiParts::Stretched(name, parent);
  root->gameObject()->SetActive(false);
  return root;
}

// The dimming background: takes every tap behind the window.
engine::Image* Dim(const std::string& name, Transform* parent) {
  RectTransform* bg = UiParts::Stretched(name, parent);
  engine::Image* img = UiParts::Picture(bg, "", true);
  img->color = engine::Color(0, 0, 0, 0.6f);
  return img;
}

// A cream card with its title ribbon and the close button top-right.
engine::Text* Card(RectTransform* card, const std::string& title, GameObject** closeOut) {
  // The ribbon and the close button are offset outward from the card's top edge and corner, so
  // both overhang it. The title label is returned for callers that change it later; closeOut may
  // be null when the caller has no use for the button.
  UiParts::Picture(card, "panel_card", true);
  auto* ribbon = UiParts::Rect("ribbon", card->transform(), {0.5f, 1}, {0, 36}, {420, 100});
  UiParts::Picture(ribbon, "panel_ribbon");
  auto* titleRect = UiParts::Stretched("txtTitle", ribbon->transform());
  engine::Text* txt = UiParts::Label(titleRect, title, 40, engine::Color::white());
  GameObject* close = UiParts::Button("btnClose", card->transform(), {1, 1}, {24, 24}, {88, 88}, "btn_close", "", 28);
  if (closeOut) *closeOut = close;
  return txt;
}

// Places one seed row in a two-column grid: the remainder of index picks the column, the quotient
// the line. Index 5 gives x = 148 and y = 270 - 2 * 184 = -98. The division must stay in integers
// before the cast, or odd rows would sit half a line lower. Steps of 296 across and 184 down leave
// gaps of 12 between rows of 284 by 172.
GameObject* SeedItem(Transform* parent, int index) {
  const float x = index % 2 == 0 ? -148.0f : 148.0f;
  const float y = 270.0f - static_cast<float>(index / 2) * 184.0f;
  GameObject* go = UiParts::Button("seedItem", parent, {0.5f, 0.5f}, {x, y}, {284, 172}, "panel_row", "", 28);
  Transform* t = go->transform();
  auto* item = go->AddComponent<UISeedItem>();

  auto* name = UiParts::Rect("txtName", t, {0, 1}, {14, -8}, {260, 40});
  item->txtName = UiParts::Label(name, "", 28, kBrown, engine::TextAnchor::MiddleLeft);

  // seed_0 is just the starting picture; the frame component carries the atlas and the name
  // pattern from which the item picks its own.
  auto* pic = UiParts::Rect("imgSeed", t, {0, 0}, {8, 8}, {104, 104});
  UiParts::Picture(pic, "seed_0");
  auto* frame = pic->gameObject()->AddComponent<UIAtlasFrame>();
  frame->atlas = engine::SpriteAtlases::Get("items");
  frame->atlasNameTemplate = "seed_*";
  frame->lockedSize = true;
  item->atlasFrameRice = frame;

  // The right side holds one of: the yield note, the land note, the lock with the price.
  auto* coin = UiParts::Rect("txtCoin", t, {0, 0}, {114, 20}, {162, 90});
  item->txtCoin = UiParts::Label(coin, "", 28, kGreen, engine::TextAnchor::MiddleLeft);

  // Shares txtCoin's exact rectangle, so the two would overprint if shown together. The item gets
  // the holder object, not the label inside it, and switches the note as a whole.
  auto* limit = UiParts::Rect("landLvLimit", t, {0, 0}, {114, 20}, {162, 90});
  UiParts::Label(UiParts::Stretched("txt", limit->transform()), "", 28, kRed, engine::TextAnchor::MiddleLeft);
  item->goLandLvLimit = limit->gameObject();

  // The lock: a dark plate, so the price shows white when the coins suffice and red when not
  // (pure red reads at 4.5:1 on nearly black only).
  auto* lock = UiParts::Rect("lockRoot", t, {0, 0}, {112, 10}, {164, 110});
  UiParts::Picture(lock, "panel_inner")->color = engine::Color(0.07f, 0.045f, 0.035f, 0.96f);
  auto* lockIcon = UiParts::Rect("icon", lock->transform(), {0.5f, 1}, {0, -6}, {40, 46});
  UiParts::Picture(lockIcon, "icon_lock");
  auto* priceCoin = UiParts::Rect("coin", lock->transform(), {0, 0}, {8, 10}, {40, 40});
  UiParts::Picture(priceCoin, "coin");
  auto* price = UiParts::Rect("txtUnlockCoin", lock->transform(), {0, 0}, {50, 8}, {112, 44});
  item->txtUnlockCoin = UiParts::Label(price, "", 28, engine::Color::white(), engine::TextAnchor::MiddleLeft);
  item->goLockRoot = lock->gameObject();
  return go;
}

}  // namespace

// The two canvas groups are nested: cgRoot covers the mask and the card, cgSVRoot the card alone,
// so the card can fade separately from the background. Unlike the plain dimming layer of the two
// dialogs, this mask also carries a Button.
GameObject* FarmWindows::BuildSeed(Transform* parent) {
  RectTransform* root = WindowRoot("UISeed", parent);
  auto* panel = root->gameObject()->AddComponent<UISeed>();
  panel->cgRoot = root->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* mask = UiParts::Stretched("imgMaskBg", root->transform());
  UiParts::Picture(mask, "", true)->color = engine::Color(0, 0, 0, 0.6f);
  mask->gameObject()->AddComponent<engine::Button>();

  auto* card = UiParts::Rect("svRoot", root->transform(), {0.5f, 0.5f}, {0, -10}, {660, 900});
  panel->trsSvRoot = card->transform();
  panel->cgSVRoot = card->gameObject()->AddComponent<engine::CanvasGroup>();
  Card(card, "选择种子", nullptr);
  auto* content = UiParts::Rect("content", card->transform(), {0.5f, 0.5f}, {0, -30}, {620, 760});
  // Eight rows fill four lines, the last at y = -282. A ninth would be centred at -466, beyond the
  // content's lower edge at -380, so more seeds need a new layout.
  for (int i = 0; i < 8; ++i) SeedItem(content->transform(), i);
  panel->trsSeedContent = content->transform();
  return root->gameObject();
}

// The dimming layer is created before the container because later siblings draw over earlier ones;
// swapped, it would cover the card. UIAlertOpen is given no pointers here.
GameObject* FarmWindows::BuildUnlockLand(Transform* parent) {
  RectTransform* root = WindowRoot("UIUnlockLand", parent);
  Dim("imgBg", root->transform());
  auto* card = UiParts::Rect("container", root->transform(), {0.5f, 0.5f}, {0, 0}, {600, 560});
  card->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* dialog = root->gameObject()->AddComponent<UIUnlockLand>();
  root->gameObject()->AddComponent<UIAlertOpen>();
  Card(card, "开垦土地", nullptr);
  Transform* ct = card->transform();
  auto* icon = UiParts::Rect("icon", ct, {0.5f, 1}, {0, -150}, {110, 110});
  UiParts::Picture(icon, "icon_land");
  auto* desc = UiParts::Rect("txtDesc", ct, {0.5f, 1}, {0, -240}, {520, 80});
  UiParts::Label(desc, "开垦这块荒地，就能多种一块稻田！", 30, kBrown);
  auto* coin = UiParts::Rect("coin", ct, {0.5f, 1}, {-90, -320}, {56, 56});
  UiParts::Picture(coin, "coin");
  auto* price = UiParts::Rect("txtUnlockCoin", ct, {0.5f, 1}, {40, -320}, {200, 56});
  // X0 is a placeholder until the dialog writes the price through this pointer.
  dialog->txtUnlockCoin = UiParts::Label(price, "X0", 40, kGreen, engine::TextAnchor::MiddleLeft);
  // Centred 130 to either side and 240 wide, the two buttons leave 20 between them; a wider
  // caption has to fit inside its button.
  UiParts::Button("btnMoney", ct, {0.5f, 0}, {-130, 50}, {240, 96}, "btn_green", "金币开垦", 32);
  UiParts::Button("btnAd", ct, {0.5f, 0}, {130, 50}, {240, 96}, "btn_blue", "看视频开垦", 32);
  return root->gameObject();
}

GameObject* FarmWindows::BuildRandomEvent(Transform* parent) {
  RectTransform* root = WindowRoot("UIRandomEvent", parent);
  Dim("imgBg", root->transform());
  auto* card = UiParts::Rect("container", root->transform(), {0.5f, 0.5f}, {0, 0}, {620, 760});
  card->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* dialog = root->gameObject()->AddComponent<UIRandomEvent>();
  root->gameObject()->AddComponent<UIAlertOpen>();
  // Card fills this pointer, so it has to run before the image is fetched from the button. This is
  // the one window here whose controller keeps hold of its close button's picture.
  GameObject* close = nullptr;
  dialog->txtTitle = Card(card, "", &close);
  dialog->imgBtnClose = close->GetComponent<engine::Image>();
  Transform* ct = card->transform();

  auto* pic = UiParts::Rect("imgEvent", ct, {0.5f, 1}, {0, -170}, {220, 172});
  UiParts::Picture(pic, "event_0");
  auto* frames = pic->gameObject()->AddComponent<UIFrameIndex>();
  // The position in the list is the frame index, so event_0 to event_3 must be pushed in that
  // order; a new event picture needs a higher loop limit as well.
  for (int i = 0; i < 4; ++i) frames->sprites.push_back(engine::SpriteAtlases::FindSprite("event_" + std::to_string(i)));
  frames->lockedSize = true;
  dialog->imgFrameIndex = frames;

  // Aligned to the top, so short and long descriptions both begin at the same height under the
  // picture.
  auto* desc = UiParts::Rect("txtDesc", ct, {0.5f, 1}, {0, -360}, {540, 170});
  dialog->txtDesc = UiParts::Label(desc, "", 28, kBrown, engine::TextAnchor::UpperCenter);
  auto* coin = UiParts::Rect("coin", ct, {0.5f, 0}, {-80, 190}, {60, 60});
  UiParts::Picture(coin, "coin");
  auto* amount = UiParts::Rect("txtCoin", ct, {0.5f, 0}, {50, 190}, {200, 60});
  dialog->txtCoin = UiParts::Label(amount, "0", 44, kBrown, engine::TextAnchor::MiddleLeft);

  // Built without a caption of its own: the icon takes the left end, and a separate label beside
  // it is handed to the dialog, which can then change the wording without touching the icon.
  GameObject* ad = UiParts::Button("btnAd", ct, {0.5f, 0}, {-140, 56}, {260, 100}, "btn_green", "", 30);
  auto* adIcon = UiParts::Rect("icon", ad->transform(), {0, 0.5f}, {14, 0}, {60, 60});
  UiParts::Picture(adIcon, "icon_video");
  auto* adText = UiParts::Rect("txtBtnDesc", ad->transform(), {0, 0.5f}, {76, 0}, {176, 80});
  dialog->txtBtnDesc = UiParts::Label(adText, "", 32, engine::Color::white());
  UiParts::Button("btnPass", ct, {0.5f, 0}, {140, 56}, {240, 100}, "btn_gray", "算了", 32);
  return root->gameObject();
}
