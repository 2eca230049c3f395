#include "game/scenes/loading_scene.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/farm/msg_tip.h"
#include "game/panels/ui_loading.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/canvas_auto_fit.h"
#include "game/ui/ui_loading_dot.h"
#include "game/ui/ui_manager.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kRefW = 720, kRefH = 1280;

// What CanvasAutoFit will choose: the height on screens wider than 9:16, the width otherwise.
float MatchFor(int w, int h) { return static_cast<float>(w) / static_cast<float>(h) > 0.5625f ? 1.0f : 0.0f; }

// The canvas's size in reference units once CanvasAutoFit has chosen width or height.
Vector2 CanvasUnits() {
  const float a = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  if (a > 0.5625f) return {kRefH * a, kRefH};
  return {kRefW, kRefW / a};
}

// The background covers the whole screen at its own proportions: on a tall phone it grows until
// it fills the height, and its sides (plain sky and field) run off the edges.
void BuildBackground(engine::Transform* root) {
  const Vector2 units = CanvasUnits();
  const float scale = std::max(units.x / kRefW, units.y / kRefH);
  RectTransform* bg = UiParts::Rect("bg", root, {0.5f, 0.5f}, {0, 0}, {kRefW * scale, kRefH * scale});
  UiParts::Picture(bg, "bg_loading");
  // The title emblem sits exactly where the background paints its place (560 x 360 at 80, 300 of
  // the 720 x 1280 picture), so it grows and moves with the background.
  UiParts::Picture(UiParts::Rect("logo", bg->transform(), {0.5f, 0.5f}, {0, 160 * scale}, {560 * scale, 360 * scale}),
                   "logo");
}

void BuildBar(engine::Transform* root, UILoading* loading) {
  RectTransform* group = UiParts::Rect("imgBarRoot", root, {0.5f, 0}, {0, 170}, {640, 170});
  loading->trsImgBarRoot = group->transform();
  UiParts::Picture(UiParts::Stretched("plate", group->transform()), "panel_inner");  // the caption reads on it
  RectTransform* caption = UiParts::Rect("txtLoading", group->transform(), {0.5f, 1}, {0, -20}, {600, 56});
  UiParts::Label(caption, "加载中", 34, UiParts::Brown());
  caption->gameObject()->AddComponent<UILoadingDot>();
  UiParts::Picture(UiParts::Rect("barFrame", group->transform(), {0.5f, 0}, {0, 28}, {580, 56}), "bar_frame");
  engine::Image* bar = UiParts::Picture(UiParts::Rect("imgBar", group->transform(), {0.5f, 0}, {0, 38}, {552, 36}),
                                        "bar_fill_gold");
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->fillOrigin = 0;
  bar->fillAmount = 0;
  loading->imgBar = bar;
}

void BuildLogin(engine::Transform* root, UILoading* loading) {
  RectTransform* panel = UiParts::Rect("wxRoot", root, {0.5f, 0}, {0, 120}, {640, 330});
  loading->trsWxRoot = panel->transform();
  UiParts::Picture(panel, "panel_card", true);
  UiParts::Button("btnLogin", panel->transform(), {0.5f, 1}, {0, -50}, {360, 104}, "btn_green", "进入游戏", 40);
  loading->tgAgreement = UiParts::CheckBox("tgAgreement", panel->transform(), {0, 0}, {44, 70}, 64);
  RectTransform* note = UiParts::Rect("txtAgreement", panel->transform(), {0, 0}, {122, 50}, {490, 104});
  UiParts::Label(note, "我已阅读并同意《用户协议》\n和《隐私政策》", 28, UiParts::Brown(), engine::TextAnchor::MiddleLeft);
  panel->gameObject()->SetActive(false);
}

// The screen's window manager, with the message tip ("请勾选用户协议!") as its one template.
void BuildWindows(engine::Transform* root) {
  RectTransform* templates = UiParts::Stretched("templates", root);
  templates->gameObject()->SetActive(false);
  // A window fills the manager (its offsets are zeroed when it is made): the pill is its child.
  RectTransform* tipRect = UiParts::Stretched("UIMsgTip", templates->transform());
  auto* tip = tipRect->gameObject()->AddComponent<MsgTip>();
  RectTransform* pill = UiParts::Rect("bg", tipRect->transform(), {0.5f, 0.5f}, {0, 0}, {560, 88});
  UiParts::Picture(pill, "tip_msg");
  tip->txtInfo = UiParts::Label(UiParts::Stretched("txtInfo", pill->transform()), "", 32, engine::Color::white());

  RectTransform* windows = UiParts::Stretched("UIManager", root);
  windows->gameObject()->SetActive(false);
  auto* manager = windows->gameObject()->AddComponent<UIManager>();
  manager->mTemplateList.push_back(tipRect->gameObject());
  windows->gameObject()->SetActive(true);
}

}  // namespace

void LoadingScene::Register() { engine::SceneManager::RegisterScene(kName, [] { Build(); }); }

GameObject* LoadingScene::Build() {
  GameObject* root = GameObject::Create("LoadingCanvas", nullptr, false);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>()->referenceResolution = {kRefW, kRefH};
  root->AddComponent<CanvasAutoFit>();
  // Children anchored to the edges are placed against the canvas's real size: drawing reads the
  // placement as it was left, and the fits run once, so the size is taken before building.
  canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = MatchFor(engine::Screen::width, engine::Screen::height);
  canvas->UpdateRect(engine::Screen::width, engine::Screen::height);
  auto* loading = root->AddComponent<UILoading>();
  BuildBackground(root->transform());
  BuildBar(root->transform(), loading);
  BuildLogin(root->transform(), loading);
  BuildWindows(root->transform());
  root->SetActive(true);
  return root;
}
