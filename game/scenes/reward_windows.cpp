#include "game/scenes/reward_windows.h"

#include <string>

#include "engine/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/ui_offline.h"
#include "game/panels/ui_sign.h"
#include "game/panels/ui_sign_item.h"
#include "game/panels/ui_speed_up.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/text_gray.h"
#include "game/ui/ui_alert_open.h"
#include "game/ui/ui_image_gray.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color kBrown = UiParts::Brown();
const engine::Color kGold = engine::ColorFromBytes(0xff, 0xca, 0x28);
const engine::Color kDarkGreen = engine::ColorFromBytes(0x2e, 0x7d, 0x32);
const engine::Color kDarkRed = engine::ColorFromBytes(0xc6, 0x28, 0x28);
// The day plates are dark, so light texts read on them and stay readable once grayed.
const engine::Color kPlate = engine::Color(0.24f, 0.16f, 0.12f, 1);
// Buttons are darkened a little so that their white captions stand out 4.5 to 1.
const engine::Color kButtonShade = engine::Color(0.68f, 0.68f, 0.68f, 1);

// The frame of the farm's windows: the root filling the manager, the dimming background as child 0
// (it takes every tap behind the window) and the card as child 1, for the pop-up animation.
RectTransform* WindowRoot(const std::string& name, Transform* parent) {
  RectTransform* root = UiParts::Stretched(name, parent);
  root->gameObject()->SetActive(false);
  RectTransform* bg = UiParts::Stretched("imgBg", root->transform());
  UiParts::Picture(bg, "", true)->color = engine::Color(0, 0, 0, 0.6f);
  return root;
}

// A cream card with its title ribbon and the close button top-right.
RectTransform* Card(RectTransform* root, Vector2 size, const std::string& title, GameObject** closeOut) {
  auto* card = UiParts::Rect("container", root->transform(), {0.5f, 0.5f}, {0, 0}, size);
  card->gameObject()->AddComponent<engine::CanvasGroup>();
  UiParts::Picture(card, "panel_card", true);
  auto* ribbon = UiParts::Rect("ribbon", card->transform(), {0.5f, 1}, {0, 36}, {420, 100});
  UiParts::Picture(ribbon, "panel_ribbon");
  UiParts::Label(UiParts::Stretched("txtTitle", ribbon->transform()), title, 40, engine::Color::white());
  GameObject* close = UiParts::Button("btnClose", card->transform(), {1, 1}, {24, 24}, {88, 88}, "btn_close", "", 28);
  if (closeOut) *closeOut = close;
  return card;
}

GameObject* ActionButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                         const std::string& caption, bool video) {
  GameObject* btn = UiParts::Button(name, parent, {0.5f, 0}, position, size, "btn_green", "", 32);
  btn->GetComponent<engine::Image>()->color = kButtonShade;
  const float textLeft = video ? 80.0f : 12.0f;
  if (video) {
    auto* icon = UiParts::Rect("icon", btn->transform(), {0, 0.5f}, {18, 0}, {56, 56});
    UiParts::Picture(icon, "icon_video");
  }
  auto* txt = UiParts::Rect("txt", btn->transform(), {0, 0.5f}, {textLeft, 0}, {size.x - textLeft - 12, size.y - 16});
  UiParts::Label(txt, caption, 32, engine::Color::white());
  return btn;
}

GameObject* SignItem(Transform* parent, int day, Vector2 position, Vector2 size) {
  // The row takes the taps over its whole area; what it shows are its children, the mask first.
  GameObject* go = UiParts::Button("UISignItem", parent, {0.5f, 0.5f}, position, size, "", "", 28);
  go->GetComponent<engine::Image>()->color = engine::Color::clear();
  Transform* t = go->transform();
  auto* item = go->AddComponent<UISignItem>();

  // The mask of the day to take now: a gold frame around the plate, drawn behind it.
  auto* mask = UiParts::Rect("imgMask", t, {0.5f, 0.5f}, {0, 0}, {size.x + 22, size.y + 22});
  item->imgMask = UiParts::Picture(mask, "sign_today");
  item->imgMask->color = engine::ColorFromBytes(0xff, 0xd5, 0x4f);
  auto* plate = UiParts::Stretched("plate", t);
  UiParts::Picture(plate, "panel_inner")->color = kPlate;

  auto* caption = UiParts::Rect("txtDay", t, {0.5f, 1}, {0, -8}, {size.x - 16, 44});
  item->txtDay = UiParts::Label(caption, "", 30, engine::Color::white());

  auto* pic = UiParts::Rect("imgRewardItem", t, {0.5f, 0.5f}, {0, 2}, {96, 96});
  item->imgRewardItem = UiParts::Picture(pic, "sign_" + std::to_string(day));
  item->imgRewardItem->preserveAspect = true;

  auto* amount = UiParts::Rect("txtRewardItemNum", t, {0.5f, 0}, {0, 8}, {size.x - 16, 40});
  item->txtRewardItemNum = UiParts::Label(amount, "", 30, kGold);

  // The marker of the next day: a small arrow in the gap over the top edge.
  auto* cur = UiParts::Rect("goCurDay", t, {0.5f, 1}, {0, 38}, {36, 36});
  UiParts::Picture(cur, "hint_arrow");
  item->goCurDay = cur->gameObject();

  // The taken tag: the green tick over the picture and the word on a dark green band. It keeps its
  // colours when the row grays.
  auto* tag = UiParts::Rect("goGainedTag", t, {0.5f, 0.5f}, {0, 2}, {size.x - 16, 104});
  engine::Image* tick = UiParts::Picture(UiParts::Rect("tick", tag->transform(), {0.5f, 0.5f}, {0, 12}, {80, 80}),
                                         "sign_taken");
  auto* band = UiParts::Rect("band", tag->transform(), {0.5f, 0}, {0, 0}, {150, 40});
  engine::Image* bandImg = UiParts::Picture(band, "panel_inner");
  bandImg->color = kDarkGreen;
  engine::Text* word = UiParts::Label(UiParts::Stretched("txt", band->transform()), "已领取", 28, engine::Color::white());
  item->goGainedTag = tag->gameObject();

  auto* imageGray = go->AddComponent<UIImageGray>();
  imageGray->shaderGray = engine::Shader::Find("Custom/UIGray");
  imageGray->exitGrayArr = {tick, bandImg, item->imgMask};
  item->imageGray = imageGray;
  auto* textGray = go->AddComponent<TextGray>();
  textGray->exitGrayArr = {word};
  item->textGray = textGray;
  return go;
}

engine::ParticleSystem* SignedEffect(Transform* parent) {
  GameObject* go = GameObject::Create("psSignedEffect", parent, false);
  go->AddComponent<RectTransform>();
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->sprite = engine::SpriteAtlases::FindSprite("fx_star");
  ps->color = engine::ColorFromBytes(0xfb, 0xc0, 0x2d);
  ps->playOnAwake = false;
  ps->burstCount = 24;
  ps->duration = 0.1f;
  ps->startLifetime = 0.9f;
  ps->startSpeed = 420;
  ps->speedVariance = 0.3f;
  ps->startSize = 36;
  ps->endSizeScale = 0.4f;
  ps->gravity = Vector2(0, -500);
  return ps;
}

}  // namespace

GameObject* RewardWindows::BuildSign(Transform* parent) {
  RectTransform* root = WindowRoot("UISign", parent);
  GameObject* close = nullptr;
  RectTransform* card = Card(root, {660, 920}, "每日签到", &close);
  (void)close;
  auto* panel = root->gameObject()->AddComponent<UISign>();
  root->gameObject()->AddComponent<UIAlertOpen>();
  Transform* ct = card->transform();

  auto* content = UiParts::Rect("content", ct, {0.5f, 0.5f}, {0, 0}, {620, 780});
  // Days one to six in two rows of three, the seventh across the whole width; the gaps between the
  // rows hold the next day's arrow.
  for (int day = 0; day < 6; ++day) {
    const float x = static_cast<float>(day % 3 - 1) * 206.0f;
    const float y = day < 3 ? 236.0f : -16.0f;
    SignItem(content->transform(), day, {x, y}, {188, 212});
  }
  SignItem(content->transform(), 6, {0, -266}, {600, 212});
  panel->trsContent = content->transform();

  auto* note = UiParts::Rect("txtNote", ct, {0.5f, 0}, {0, 18}, {600, 44});
  UiParts::Label(note, "每天领取一次，签满七天小狗来陪你！", 28, kBrown);
  panel->psSignedEffect = SignedEffect(ct);
  return root->gameObject();
}

GameObject* RewardWindows::BuildOffline(Transform* parent) {
  RectTransform* root = WindowRoot("UIOffline", parent);
  RectTransform* card = Card(root, {600, 660}, "离线收益", nullptr);
  auto* dialog = root->gameObject()->AddComponent<UIOffline>();
  root->gameObject()->AddComponent<UIAlertOpen>();
  Transform* ct = card->transform();

  auto* pic = UiParts::Rect("imgOffline", ct, {0.5f, 1}, {0, -84}, {220, 172});
  UiParts::Picture(pic, "offline_gain");
  auto* tip = UiParts::Rect("txtOfflineTip", ct, {0.5f, 1}, {0, -268}, {520, 100});
  dialog->txtOfflineTip = UiParts::Label(tip, "", 30, kBrown);
  auto* coin = UiParts::Rect("coin", ct, {0.5f, 0}, {-110, 176}, {64, 64});
  UiParts::Picture(coin, "coin");
  auto* value = UiParts::Rect("txtValue", ct, {0.5f, 0}, {48, 170}, {240, 76});
  dialog->txtValue = UiParts::Label(value, "+0", 48, kDarkGreen, engine::TextAnchor::MiddleLeft);
  ActionButton("btnAd", ct, {0, 48}, {300, 100}, "领取收益", false);
  return root->gameObject();
}

GameObject* RewardWindows::BuildSpeedUp(Transform* parent) {
  RectTransform* root = WindowRoot("UISpeedUp", parent);
  GameObject* close = nullptr;
  RectTransform* card = Card(root, {600, 660}, "加速生长", &close);
  auto* dialog = root->gameObject()->AddComponent<UISpeedUp>();
  root->gameObject()->AddComponent<UIAlertOpen>();
  dialog->imgBtnClose = close->GetComponent<engine::Image>();
  Transform* ct = card->transform();

  auto* pic = UiParts::Rect("imgSpeedUp", ct, {0.5f, 1}, {0, -80}, {150, 150});
  UiParts::Picture(pic, "icon_speedup")->preserveAspect = true;
  auto* desc = UiParts::Rect("txtDesc", ct, {0.5f, 1}, {0, -246}, {520, 130});
  dialog->txtDesc = UiParts::Label(desc, "", 30, kBrown);
  auto* clock = UiParts::Rect("icon", ct, {0.5f, 0}, {-100, 178}, {60, 60});
  UiParts::Picture(clock, "icon_clock");
  auto* time = UiParts::Rect("txtTime", ct, {0.5f, 0}, {46, 170}, {220, 76});
  dialog->txtTime = UiParts::Label(time, "-0秒", 48, kDarkRed, engine::TextAnchor::MiddleLeft);
  ActionButton("btnAd", ct, {0, 48}, {320, 100}, "免费加速", true);
  return root->gameObject();
}
