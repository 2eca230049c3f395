#include "game/scenes/game_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/fill_renderer.h"
#include "engine/input_colliders.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/farm/armature_random_play.h"
#include "game/farm/game.h"
#include "game/farm/land_item.h"
#include "game/farm/sprite_click.h"
#include "game/farm/sprite_land_auto_fit.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/pool_templates.h"
#include "game/scenes/ui_parts.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"
#include "game/ui/bhv_atlas_frame.h"
#include "game/ui/camera_auto_fit.h"
#include "game/ui/press_feedback.h"
#include "game/ui/sprite_gray.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Plot grid: two columns, three rows in the lower half, plots at three quarters of their art size.
constexpr float kPlotScale = 0.75f;
constexpr std::array<Vector2, 6> kPlotPositions = {{{-1.32f, 0.55f}, {1.32f, 0.55f}, {-1.32f, -1.05f},
                                                    {1.32f, -1.05f}, {-1.32f, -2.65f}, {1.32f, -2.65f}}};
// Sorting orders: ground, buildings and plots low; rice per row above them; markers and flyers on top.
constexpr int kOrderGround = -100;
constexpr int kOrderBack = -50;
constexpr int kOrderPlot = 0;
constexpr int kOrderFigures = 40;
constexpr int kOrderMarkers = 80;
// The top of a plot's tap box above its middle (plot units): the tips of its ripe ears.
constexpr float kPlotHitTop = 1.62f;

// Scale applies to x and y only. The position is local to the parent, so a child of a scaled plot
// is shrunk along with it.
SpriteRenderer* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos, int order,
                       float scale = 1) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = engine::SpriteAtlases::FindSprite(sprite);
  sr->sortingOrder = order;
  return sr;
}

// The atlas and the name pattern are set before SetIndex, which needs both to find the picture.
BhvAtlasFrame* Frame(SpriteRenderer* sr, const std::string& atlas, const std::string& nameTemplate, int index) {
  auto* frame = sr->gameObject()->AddComponent<BhvAtlasFrame>();
  frame->atlas = engine::SpriteAtlases::Get(atlas);
  frame->atlasNameTemplate = nameTemplate;
  frame->SetIndex(index);
  return frame;
}

// A tappable farm sprite: a box over its picture (pivot at the foot).
void Tappable(SpriteRenderer* sr, Vector2 size, Vector2 offset) {
  auto* box = sr->gameObject()->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->offset = offset;
  sr->gameObject()->AddComponent<SpriteClick>();
  sr->gameObject()->AddComponent<PressFeedback>();
}

// The farmer: outfit 1's armature, feet at its origin, drawn at the size of the estate panel's whole
// picture ("clothes_N") scaled to the farm; Game::ClothesLvUp puts the outfit of the record on it.
// Without its skeleton the whole picture stands in.
GameObject* BuildFarmer(Transform* parent) {
  engine::SkeletonFactory::LoadSkeletonData("DGSkin/boy1_ske", "boy1", 0.01f);
  engine::SkeletonFactory::LoadTextureAtlasData("DGSkin/boy1_tex", "", 1);
  GameObject* go = GameObject::Create("skin", parent);
  go->transform()->SetLocalScale({0.55f, 0.55f, 1});
  if (engine::Armature* arm = engine::SkeletonFactory::BuildArmature("Armature", "boy1", go)) {
    arm->sortingOrder = kOrderFigures;
    auto* play = go->AddComponent<ArmatureRandomPlay>();
    play->loopArr = {"idle", "idle2"};
    play->onceArr = {"wave", "cheer"};
  } else {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = engine::SpriteAtlases::FindSprite("clothes_0");
    sr->sortingOrder = kOrderFigures;
  }
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = {1.5f, 2.5f};
  box->offset = {0, 1.25f};
  go->AddComponent<SpriteClick>();
  go->AddComponent<PressFeedback>();
  return go;
}

engine::FillRenderer* Fill(const std::string& name, Transform* parent, engine::Rect rect, engine::Color color,
                           int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* fill = go->AddComponent<engine::FillRenderer>();
  fill->rect = rect;
  fill->color = color;
  fill->sortingOrder = order;
  return fill;
}

}  // namespace

// The farm picture is 7.2 x 12.8 units; what a screen of another shape sees beyond it is more of
// the same scenery: strips of sky, hills and field beside it (a strip and its mirror image take
// turns, so the hills run on without a step), the sky's top colour above (the camera's clear
// colour) and the field with the path below, down past the task bar.
void GameScene::BuildScenery(Transform* farm) {
  constexpr float kHalfW = 3.6f, kHalfH = 6.4f, kStripW = 3.6f, kFar = 60;
  const engine::Camera* cam = engine::Camera::main();
  const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  const float halfView = (cam ? cam->orthographicSize : kHalfH) * aspect;
  const int strips = std::clamp(static_cast<int>(std::ceil((halfView - kHalfW) / kStripW - 1e-3f)), 0, 8);
  for (int k = 0; k < strips; ++k) {
    const float x = kHalfW + kStripW * (k + 0.5f);
    for (float side : {-1.0f, 1.0f}) {
      SpriteRenderer* strip = Sprite(side < 0 ? "sideL" : "sideR", farm, "bg_farm_side", {side * x, 0, 0},
                                     kOrderGround - 1);
      strip->flipX = k % 2 == 1;
    }
  }
  // The field below the picture, on the ground that SpriteLandAutoFit stretches to the screen.
  GameObject* ground = GameObject::Create("ground", farm);
  ground->AddComponent<SpriteLandAutoFit>();
  const float top = -kHalfH + 0.01f;  // tucked under the picture's edge: no seam
  Fill("field", ground->transform(), engine::Rect(-kFar / 2, -kFar, kFar, kFar + top), engine::ColorFromBytes(0x9c, 0xcc, 0x65),
       kOrderGround - 2);
  // The path goes on as the picture draws it at its foot: 0.485 units of gravel between outlines.
  GameObject* path = GameObject::Create("path", farm);
  Fill("gravel", path->transform(), engine::Rect(-0.2425f, -kFar, 0.485f, kFar + top),
       engine::ColorFromBytes(0xd7, 0xcc, 0xc8), kOrderGround - 1);
  for (float x : {-0.2775f, 0.2425f})
    Fill("edge", path->transform(), engine::Rect(x, -kFar, 0.035f, kFar + top), engine::ColorFromBytes(0x4e, 0x34, 0x2e),
         kOrderGround - 1);
}

// Nothing is built here; the scene manager keeps the function to run for this scene's name.
void GameScene::Register() { engine::SceneManager::RegisterScene(kName, [] { Build(); }); }

void GameScene::Build() {
  // The camera comes first because HudBuilder takes its Camera component at the end.
  GameObject* camera = BuildCamera();
  BuildPools();
  BuildFarm();
  HudBuilder::Build(camera->GetComponent<engine::Camera>());
}

GameObject* GameScene::BuildCamera() {
  GameObject* go = GameObject::Create("Main Camera", nullptr, false);
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographicSize = 6.4f;
  // The top of the picture's sky: on screens taller than the picture the sky simply goes on.
  cam->backgroundColor = engine::ColorFromBytes(0x81, 0xd4, 0xfa);
  go->AddComponent<CameraAutoFit>();
  go->transform()->SetPosition({0, 0, -10});
  go->SetActive(true);
  return go;
}

GameObject* GameScene::BuildPools() {
  EasyPoolMgr* mgr = PoolTemplates::BuildEasyPoolMgr(nullptr);
  return mgr ? mgr->gameObject() : nullptr;
}

GameObject* GameScene::BuildPlot(Transform* parent, int index) {
  const Vector2 at = kPlotPositions[static_cast<size_t>(index)];
  SpriteRenderer* ground = Sprite("land" + std::to_string(index), parent, "land_0", {at.x, at.y, 0}, kOrderPlot,
                                  kPlotScale);
  GameObject* go = ground->gameObject();
  Frame(ground, "farm", "land_*", 0);
  // The soil and the crop above it: ripe ears reach 1.6 above the plot's middle. Where they
  // overlap the plot behind, they take the tap (a later plot is hit first, as it is drawn on top).
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = {2.8f, kPlotHitTop + 0.95f};
  box->offset = {0, (kPlotHitTop - 0.95f) / 2};
  go->AddComponent<PressFeedback>()->pressedScale = 0.97f;
  auto* land = go->AddComponent<UILandItem>();
  land->srWater = Sprite("water", go->transform(), "land_water", {0, 0, 0}, kOrderPlot + 1);
  land->srWater->color.a = 0;
  land->trsRiceRoot = GameObject::Create("riceRoot", go->transform())->transform();

  // The markers sit on a world-space canvas of the plot, in reference pixels (0.01 world units).
  GameObject* canvasGo = GameObject::Create("canvas", go->transform());
  canvasGo->transform()->SetLocalScale({0.01f, 0.01f, 1});
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = kOrderMarkers;
  auto* rect = canvasGo->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {300, 210};
  land->canvas = canvas;
  Transform* ct = canvasGo->transform();

  auto* lock = UiParts::Rect("lockTip", ct, {0.5f, 0.5f}, {0, 10}, {72, 84});
  UiParts::Picture(lock, "icon_lock");
  land->goLockTip = lock->gameObject();

  auto* unlock = UiParts::Rect("unlockTip", ct, {0.5f, 0.5f}, {40, 40}, {96, 110});
  UiParts::Picture(unlock, "hint_hand");
  land->goUnLockTip = unlock->gameObject();

  auto* seedTip = UiParts::Rect("seedTip", ct, {0.5f, 0.5f}, {0, 70}, {72, 92});
  UiParts::Picture(seedTip, "hint_arrow");
  land->goSeedTip = seedTip->gameObject();

  auto* gain = UiParts::Rect("gainTip", ct, {0.5f, 0.5f}, {70, 120}, {96, 96});
  UiParts::Picture(gain, "icon_sickle");
  land->goGainTip = gain->gameObject();

  // Inside the plot's lower rim: the bottom row's countdown stays clear of the task bar.
  auto* growth = UiParts::Rect("growthTip", ct, {0.5f, 0.5f}, {0, -60}, {200, 62});
  UiParts::Picture(growth, "hud_pill");
  auto* txtRect = UiParts::Stretched("txtGrowthTime", growth->transform());
  // 40 canvas pixels on a plot drawn at three quarters: 30 on the reference screen.
  land->txtGrowthTime = UiParts::Label(txtRect, "00:00", 40, engine::Color::white());
  land->goGrowthTip = growth->gameObject();

  for (GameObject* marker : {land->goLockTip, land->goUnLockTip, land->goSeedTip, land->goGainTip, land->goGrowthTip})
    marker->SetActive(false);
  return go;
}

GameObject* GameScene::BuildFarm() {
  GameObject* farm = GameObject::Create("Farm", nullptr, false);
  Transform* ft = farm->transform();

  BuildScenery(ft);
  Sprite("bg", ft, "bg_farm", {0, 0, 0}, kOrderGround);

  SpriteRenderer* house = Sprite("house", ft, "house_0", {-1.85f, 2.05f, 0}, kOrderBack, 0.8f);
  Frame(house, "farm", "house_*", 0);
  Tappable(house, {2.2f, 2.0f}, {0, 1.0f});
  SpriteRenderer* car = Sprite("car", ft, "car_0", {2.1f, 1.75f, 0}, kOrderBack, 0.8f);
  Frame(car, "farm", "car_*", 0);
  Tappable(car, {2.0f, 1.2f}, {0, 0.6f});

  GameObject* skinRoot = GameObject::Create("skinRoot", ft);
  skinRoot->transform()->SetLocalPosition({0.15f, 1.55f, 0});
  BuildFarmer(skinRoot->transform());

  SpriteRenderer* dog = Sprite("dog", ft, "dog", {-0.75f, 1.5f, 0}, kOrderFigures, 0.6f);
  Tappable(dog, {1.2f, 1.2f}, {0, 0.6f});
  SpriteRenderer* cat = Sprite("cat", ft, "cat", {-3.05f, 1.55f, 0}, kOrderFigures, 0.55f);
  Tappable(cat, {1.1f, 1.2f}, {0, 0.6f});

  GameObject* lands = GameObject::Create("Lands", ft);
  for (int i = 0; i < 6; ++i) BuildPlot(lands->transform(), i);

  SpriteRenderer* speed = Sprite("btn_adGain", ft, "speedup", {3.12f, -1.45f, 0}, kOrderFigures, 0.55f);
  auto* poly = speed->gameObject()->AddComponent<engine::PolygonCollider2D>();
  poly->points = {{-0.66f, 0}, {0.66f, 0}, {0.66f, 1.6f}, {-0.66f, 1.6f}};
  speed->gameObject()->AddComponent<SpriteClick>();
  speed->gameObject()->AddComponent<PressFeedback>();
  speed->gameObject()->AddComponent<SpriteGray>();

  GameObject* effects = GameObject::Create("EffectRoot", ft);

  farm->SetActive(true);
  // Added once the plots are enabled: their Starts (and so their event handlers) come first.
  auto* game = farm->AddComponent<Game>();
  game->trsLandRoot = lands->transform();
  game->trsSkin = skinRoot->transform();
  game->trsCat = cat->transform();
  game->trsDog = dog->transform();
  game->trsCar = car->transform();
  game->trsHouse = house->transform();
  game->trsAdSpeedUp = speed->transform();
  game->trsEffectRoot = effects->transform();
  return farm;
}
