#include "game/scenes/hud_builder.h"

#include <string>

#include "engine/camera.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/red_dot_ctrl.h"
#include "game/core/ui_red_dot.h"
#include "game/farm/coin.h"
#include "game/farm/ui_game.h"
#include "game/scenes/farm_windows.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/reward_windows.h"
#include "game/scenes/ui_parts.h"
#include "game/scenes/upgrade_windows.h"
#include "game/scenes/user_info_builder.h"
#include "game/ui/canvas_auto_fit.h"
#include "game/ui/press_feedback.h"
#include "game/ui/ui_atlas_frame.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_safe_area.h"
#include "engine/render/sprite_atlas.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color kBrown = UiParts::Brown();
const engine::Color kInk = engine::ColorFromBytes(0x3e, 0x27, 0x23);

// A bottom-bar button: the big round tile, its icon, its caption and a red dot.
GameObject* PanelButton(const std::string& name, Transform* parent, float x, const std::string& icon,
                        const std::string& caption, E_RedDotType dot) {
  // x counts from the bar's centre. Build passes -255, -85, 85 and 255, steps of 170, so tiles 132
  // wide leave gaps of 38, and the outermost edges lie 255 + 66 = 321 from the centre, inside the
  // bar's half width of 352 on a canvas 720 wide. The empty caption keeps UiParts::Button from
  // adding its own centred text.
  GameObject* btn = UiParts::Button(name, parent, {0.5f, 0.5f}, {x, 14}, {132, 132}, "hud_btn", "", 28);
  auto* iconRect = UiParts::Rect("icon", btn->transform(), {0.5f, 0.5f}, {0, 10}, {96, 96});
  UiParts::Picture(iconRect, icon);
  // Anchor and pivot are both at the bottom centre, so the caption spans from 30 below the tile's
  // lower edge to 10 above it.
  auto* label = UiParts::Rect("label", btn->transform(), {0.5f, 0}, {0, -30}, {160, 40});
  auto* text = UiParts::Label(label, caption, 30, engine::Color::white());
  (void)text;
  auto* dotRect = UiParts::Rect("redDot", btn->transform(), {1, 1}, {-6, -6}, {34, 34});
  UiParts::Picture(dotRect, "reddot");
  // The component sits on the button and points at the dot as a separate object: hiding the dot
  // then leaves the component's own object active, able to show it again.
  auto* redDot = btn->AddComponent<UIRedDot>();
  redDot->goRedDot = dotRect->gameObject();
  redDot->type = dot;
  dotRect->gameObject()->SetActive(false);
  return btn;
}

}  // namespace

GameObject* HudBuilder::Build(engine::Camera* cam) {
  GameObject* root = GameObject::Create("Canvas", nullptr, false);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 10;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {720, 1280};
  // Width or height chosen now rather than at its Start: the canvas then has its final size while
  // the HUD is laid out (rectangles laid out under another parent size do not all follow later).
  root->AddComponent<CanvasAutoFit>()->Resize();
  // The canvas comes up first so that its rectangle has the screen's size while the HUD is laid
  // out under it; the HUD itself stays inactive until every field is set.
  root->SetActive(true);

  // The HUD itself: everything inside the safe area.
  RectTransform* hud = UiParts::Stretched("HUD", root->transform());
  hud->gameObject()->SetActive(false);
  hud->gameObject()->AddComponent<UISafeArea>();
  Transform* ht = hud->transform();

  // Top bar: avatar, title block, coins.
  auto* top = UiParts::Rect("topBar", ht, {0.5f, 1}, {0, -8}, {704, 132});
  top->anchorMin = {0, 1};
  top->anchorMax = {1, 1};
  top->sizeDelta = {-16, 132};
  UiParts::Picture(top, "hud_topbar");
  Transform* tt = top->transform();

  GameObject* header = UiParts::Button("headerMask", tt, {0, 0.5f}, {14, 0}, {112, 112}, "avatar_frame", "", 28);
  auto* avatarRect = UiParts::Rect("imgHeader", header->transform(), {0.5f, 0.5f}, {0, 0}, {96, 96});
  engine::Image* imgHeader = UiParts::Picture(avatarRect, "avatar");

  GameObject* titleBtn = UiParts::Button("btnTitleRoot", tt, {0, 0.5f}, {136, 0}, {290, 112}, "", "", 28);
  titleBtn->GetComponent<engine::Image>()->color = engine::Color::clear();
  // Its own picture is clear, so its darkening on press would not show: it gives a little instead.
  titleBtn->AddComponent<PressFeedback>()->pressedScale = 0.96f;
  auto* badgeRect = UiParts::Rect("titleBadge", titleBtn->transform(), {0, 0.5f}, {0, 0}, {88, 96});
  engine::Image* badge = UiParts::Picture(badgeRect, "title_0");
  auto* titleFrame = badgeRect->gameObject()->AddComponent<UIAtlasFrame>();
  titleFrame->atlas = engine::SpriteAtlases::Get("items");
  titleFrame->atlasNameTemplate = "title_*";
  titleFrame->lockedSize = true;
  (void)badge;
  // The level sits on a dark plate inside the badge's lower rim, wholly within the badge.
  auto* lvPlate = UiParts::Rect("titleLvPlate", badgeRect->transform(), {0.5f, 0}, {0, 18}, {56, 38});
  UiParts::Picture(lvPlate, "tip_pill");
  auto* lvRect = UiParts::Stretched("txtTitleLv", lvPlate->transform());
  engine::Text* txtTitleLv = UiParts::Label(lvRect, "1", 28, engine::Color::white());
  // Title and progress in the darkest brown: 4.5:1 and more on the bar's green.
  auto* nameRect = UiParts::Rect("txtTitle", titleBtn->transform(), {0, 1}, {98, -8}, {190, 48});
  engine::Text* txtTitle = UiParts::Label(nameRect, "", 36, kInk, engine::TextAnchor::MiddleLeft);
  auto* pgRect = UiParts::Rect("txtTitleLvPg", titleBtn->transform(), {0, 0}, {98, 10}, {190, 40});
  engine::Text* txtTitleLvPg = UiParts::Label(pgRect, "0%", 28, kInk, engine::TextAnchor::MiddleLeft);

  auto* money = UiParts::Rect("moneyRoot", tt, {1, 0.5f}, {-14, 0}, {250, 72});
  UiParts::Picture(money, "hud_pill");
  auto* coinIcon = UiParts::Rect("coinRoot", money->transform(), {0, 0.5f}, {-6, 0}, {72, 72});
  UiParts::Picture(coinIcon, "coin");
  // The record's coin tips start low enough below the counter that their rise of 80 ends clear of it.
  auto* coinTip = UiParts::Rect("coinTipRoot", money->transform(), {0.5f, 0}, {0, -120}, {10, 10});
  auto* moneyText = UiParts::Rect("txtMoney", money->transform(), {1, 0.5f}, {-18, 0}, {170, 60});
  // 30 units: the largest count (ten digits) still fits on one line.
  engine::Text* txtMoney = UiParts::Label(moneyText, "0", 30, engine::Color::white(), engine::TextAnchor::MiddleRight);
  auto* coin = moneyText->gameObject()->AddComponent<Coin>();
  (void)coin;

  // The debug wipe button: never on a player's screen, one stray tap deletes every stored key.
  GameObject* initData = UiParts::Button("btnInitData", ht, {1, 1}, {-14, -150}, {180, 72}, "btn_red", "清除存档", 28);
  initData->SetActive(GameScene::showDebugButton);

  // Bottom bar with the four panel buttons; the task bar above it.
  auto* bottom = UiParts::Rect("bottomBar", ht, {0.5f, 0}, {0, 8}, {704, 176});
  bottom->anchorMin = {0, 0};
  bottom->anchorMax = {1, 0};
  bottom->sizeDelta = {-16, 176};
  UiParts::Picture(bottom, "hud_bottombar");
  Transform* bt = bottom->transform();
  PanelButton("seedRoot", bt, -255, "icon_seed", "种子", E_RedDotType::SeedUp);
  PanelButton("landRoot", bt, -85, "icon_land", "土地", E_RedDotType::LandUp);
  PanelButton("houseRoot", bt, 85, "icon_house", "家园", E_RedDotType::EstateUp);
  PanelButton("signRoot", bt, 255, "icon_sign", "签到", E_RedDotType::Sign);

  // Just over the bottom bar, low enough that the bottom row of plots shows its countdown whole.
  GameObject* task = UiParts::Button("taskRoot", ht, {0.5f, 0}, {0, 188}, {560, 104}, "tip_msg", "", 28);
  auto* taskIcon = UiParts::Rect("icon", task->transform(), {0, 0.5f}, {16, 0}, {84, 84});
  UiParts::Picture(taskIcon, "icon_task");
  auto* taskText = UiParts::Rect("txtTask", task->transform(), {0, 0.5f}, {112, 0}, {420, 100});
  engine::Text* txtTask = UiParts::Label(taskText, "", 30, engine::Color::white(), engine::TextAnchor::MiddleLeft);
  // The task count's red and green tags in shades that read on the bar's dark brown.
  txtTask->tagColorShades = {{engine::Color::red(), engine::ColorFromBytes(0xff, 0x8a, 0x80)},
                             {*engine::ParseColor("green"), engine::ColorFromBytes(0xb9, 0xf6, 0xca)}};
  // The same round badge as the panel buttons'.
  auto* taskDot = UiParts::Rect("redDot", task->transform(), {1, 1}, {-6, -6}, {34, 34});
  UiParts::Picture(taskDot, "reddot");
  auto* taskRed = task->AddComponent<UIRedDot>();
  taskRed->goRedDot = taskDot->gameObject();
  taskRed->type = E_RedDotType::Task;
  taskDot->gameObject()->SetActive(false);
  auto* gainFx = UiParts::Rect("gainEffect", task->transform(), {0.5f, 0.5f}, {0, 0}, {160, 160});
  UiParts::Picture(gainFx, "fx_sparkle");

  // The windows over the HUD, and the tips and flying coins over the windows (a refusal shows over
  // the dialog that refused).
  RectTransform* windows = UiParts::Stretched("UIManager", root->transform());
  windows->gameObject()->SetActive(false);
  GameObject* templates = GameObject::Create("WindowTemplates", root->transform(), false);
  auto* manager = windows->gameObject()->AddComponent<UIManager>();
  manager->mTemplateList = {FarmWindows::BuildSeed(templates->transform()),
                            FarmWindows::BuildUnlockLand(templates->transform()),
                            FarmWindows::BuildRandomEvent(templates->transform()),
                            RewardWindows::BuildSign(templates->transform()),
                            RewardWindows::BuildOffline(templates->transform()),
                            RewardWindows::BuildSpeedUp(templates->transform()),
                            BuildUserInfoWindow(templates->transform())};
  UpgradeWindows::AddTemplates(manager->mTemplateList, templates->transform());
  RectTransform* msgRoot = UiParts::Stretched("MsgRoot", root->transform());

  auto* ui = hud->gameObject()->AddComponent<UIGame>();
  ui->canvasGame = canvas;
  ui->cam = cam;
  ui->trsHeaderRoot = header->transform();
  ui->imgHeader = imgHeader;
  ui->atlasFrameTitle = titleFrame;
  ui->txtTitleLv = txtTitleLv;
  ui->txtTitle = txtTitle;
  ui->txtTitleLvPg = txtTitleLvPg;
  ui->trsMoneyRoot = money->transform();
  ui->trsCoinRoot = coinIcon->transform();
  ui->trsCoinTipRoot = coinTip->transform();
  ui->txtMoney = txtMoney;
  ui->trsTaskRoot = task->transform();
  ui->goGainEffect = gainFx->gameObject();
  ui->txtTask = txtTask;
  ui->trsMsgRoot = msgRoot->transform();

  windows->gameObject()->SetActive(true);
  hud->gameObject()->SetActive(true);
  return root;
}
