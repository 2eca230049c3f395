/*
 * Assembles the personal page as one inactive tree and hands its root to the caller. The page
 * component is added first, and its fields are filled as the header, the switch rows and the
 * version text are made. The helpers share the card as parent and place their parts by fixed
 * offsets, some from its top edge and some from its bottom.
 */
#include "game/scenes/user_info_builder.h"

#include <string>

#include "engine/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/panels/ui_user_personal.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/ui_alert_open.h"
#include "game/version.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The height ties two groups together: the save buttons hang from the top and end at 606, while
// the links stand on the bottom and start at 820 - 104 - 96 = 620. A lower card would push them
// into each other.
constexpr float kCardW = 620, kCardH = 820;

void BuildHeader(engine::Transform* card, UIUserPersonal* page) {
  UiParts::Picture(UiParts::Rect("avatarFrame", card, {0.5f, 1}, {-180, -90}, {150, 150}), "avatar_frame");
  // Starts 15 below the frame's top, which centres the 120 picture in the 150 frame.
  page->imgHeader = UiParts::Picture(UiParts::Rect("imgHeader", card, {0.5f, 1}, {-180, -105}, {120, 120}), "avatar");
  const engine::Color brown = UiParts::Brown();
  page->txtUserName = UiParts::Label(UiParts::Rect("txtUserName", card, {0.5f, 1}, {80, -115}, {320, 50}), "稻香农友",
                                     36, brown, engine::TextAnchor::MiddleLeft);
  page->txtUserId = UiParts::Label(UiParts::Rect("txtUserId", card, {0.5f, 1}, {80, -175}, {320, 40}), "ID：本机存档",
                                   28, brown, engine::TextAnchor::MiddleLeft);
}

// The check box gets `name` itself and the row around it `name` + "Row", so the two stay distinct.
// The toggle is returned without its on or off state being set here.
engine::Toggle* BuildSwitchRow(engine::Transform* card, const std::string& name, const std::string& caption,
                               const std::string& icon, float y) {
  RectTransform* row = UiParts::Rect(name + "Row", card, {0.5f, 1}, {0, y}, {520, 104});
  UiParts::Picture(row, "panel_row");
  UiParts::Picture(UiParts::Rect("icon", row->transform(), {0, 0.5f}, {20, 0}, {72, 72}), icon);
  UiParts::Label(UiParts::Rect("txt", row->transform(), {0, 0.5f}, {110, 0}, {260, 60}), caption, 32,
                 UiParts::Brown(), engine::TextAnchor::MiddleLeft);
  return UiParts::CheckBox(name, row->transform(), {1, 0.5f}, {-24, 0}, 72);
}

void BuildSaveButtons(engine::Transform* card) {
  // Between the switches (their bottom edge at -508) and the links (top edge at -620).
  UiParts::Button("btnExport", card, {0.5f, 1}, {-128, -522}, {236, 84}, "btn_blue", "导出存档", 32);
  // Mirrors the export button: centres at 128 either side and widths of 236 leave 20 between them.
  UiParts::Button("btnImport", card, {0.5f, 1}, {128, -522}, {236, 84}, "btn_blue", "导入存档", 32);
}

void BuildLinks(engine::Transform* card) {
  UiParts::Button("userAgreement", card, {0.5f, 0}, {-128, 104}, {236, 96}, "btn_blue", "用户协议", 32);
  UiParts::Button("userPrivacy", card, {0.5f, 0}, {128, 104}, {236, 96}, "btn_blue", "隐私政策", 32);
}

}  // namespace

GameObject* BuildUserInfoWindow(engine::Transform* parent) {
  GameObject* root = GameObject::Create("UIUserPersonal", parent, false);
  root->AddComponent<RectTransform>()->Stretch();
  auto* page = root->AddComponent<UIUserPersonal>();
  root->AddComponent<UIAlertOpen>();

  // Child 0: the darkened background takes every tap that misses the card.
  engine::Image* bg = UiParts::Picture(UiParts::Stretched("imgBg", root->transform()), "", true);
  bg->color = engine::Color(0, 0, 0, 0.6f);

  // Child 1: the card, faded as one by its canvas group.
  RectTransform* container = UiParts::Rect("container", root->transform(), {0.5f, 0.5f}, {0, 0}, {kCardW, kCardH});
  container->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::Transform* card = container->transform();
  // The card's picture is a child of the container and is made first, ahead of the parts laid on
  // it. It takes raycasts so that a tap on an empty spot of the card does not fall through to the
  // background.
  UiParts::Picture(UiParts::Stretched("card", card), "panel_card", true);
  RectTransform* ribbon = UiParts::Rect("ribbon", card, {0.5f, 1}, {0, 40}, {420, 100});
  UiParts::Picture(ribbon, "panel_ribbon");
  UiParts::Label(UiParts::Stretched("txtTitle", ribbon->transform()), "个人中心", 40, engine::Color::white());
  UiParts::Button("btnClose", card, {1, 1}, {20, 20}, {88, 88}, "btn_close", "", 0);

  BuildHeader(card, page);
  page->tgMusic = BuildSwitchRow(card, "tgMusic", "背景音乐", "icon_music_on", -280);
  // Sits 124 below the music row: 104 for the row and a gap of 20.
  page->tgEffect = BuildSwitchRow(card, "tgEffect", "游戏音效", "icon_sound_on", -404);
  BuildSaveButtons(card);
  BuildLinks(card);
  // The version text is put together once, when the window is built.
  page->txtVersion = UiParts::Label(UiParts::Rect("txtVersion", card, {0.5f, 0}, {0, 50}, {520, 40}),
                                    std::string("版本 ") + game::VersionText(), 28, UiParts::Brown());
  return root;
}
