/*
 * Turns a pool key into a ready template object and wraps the templates in pools. BuildEasyPoolMgr
 * walks the list of keys, and for each one makes a holder, puts the result of BuildTemplate in it
 * as first child and then adds the pool with its size from InitCacheSize. All of this happens
 * under an inactive root, whose activation at the end starts the pools and the manager together.
 * The plot effects have a second way out: RegisterEffectTemplates hands the same Effect function
 * to PoolFactory, where it runs on demand and without a parent.
 */
#include "game/scenes/pool_templates.h"

#include <array>

#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/farm/msg_tip.h"
#include "game/farm/ui_coin_tip.h"
#include "game/scenes/ui_parts.h"
#include "game/services/bhv_easy_pool.h"
#include "game/services/bhv_particle_ctrl.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"
#include "game/services/pool_factory.h"
#include "game/ui/bhv_atlas_frame.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Tuft bases in reference pixels from the plot's centre (back row first); 100 pixels a world unit.
const std::vector<Vector2>& TuftBases(int kind) {
  // Made at the first call and kept, so the returned reference stays valid. The three layouts have
  // 5, 6 and 7 tufts.
  static const std::array<std::vector<Vector2>, 3> bases = {
      std::vector<Vector2>{{-84, 36}, {0, 36}, {84, 36}, {-42, -26}, {42, -26}},
      std::vector<Vector2>{{-90, 36}, {-30, 36}, {30, 36}, {90, 36}, {-60, -26}, {60, -26}},
      std::vector<Vector2>{{-90, 36}, {-30, 36}, {30, 36}, {90, 36}, {-60, -26}, {0, -26}, {60, -26}},
  };
  // There is no range check: `kind` must be 0, 1 or 2, as BuildTemplate passes it.
  return bases[kind];
}

GameObject* RiceRoot(int kind, const std::string& name, Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  // The farm atlas has to be loaded before the first clump is built, since the pointer is used at
  // once and each BhvAtlasFrame keeps it.
  const engine::SpriteAtlas* farm = engine::SpriteAtlases::Get("farm");
  int i = 0;
  for (Vector2 base : TuftBases(kind)) {
    GameObject* tuft = GameObject::Create("rice" + std::to_string(i++), root->transform());
    // From pixels to world units: the base (-84, 36) becomes (-0.84, 0.36).
    tuft->transform()->SetLocalPosition(Vector3(base.x / 100, base.y / 100, 0));
    auto* sr = tuft->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = PoolTemplates::kRiceOrder;
    sr->sprite = farm->GetSprite("rice_0_0");
    auto* frame = tuft->AddComponent<BhvAtlasFrame>();
    frame->atlas = farm;
    frame->atlasNameTemplate = "rice_0_*";  // the plot switches it to rice_<seed>_* as the crop grows
  }
  return root;
}

// LookOf fills this by position, so the order of the fields is part of its meaning: a new or moved
// one shifts the values in every row there.
struct EffectLook {
  const char* sprite;
  Color color;
  int burst;
  float rate, lifetime, speed, spread, size, endScale, gravityY;
  bool loop;
};

// Keys are compared by content, and one that matches no line falls through to the SeedGrowth look.
// A new effect therefore needs its own line here, or it shows up as endless sparks.
EffectLook LookOf(const std::string& key) {
  const Color gold = engine::ColorFromBytes(0xfb, 0xc0, 0x2d);
  // One-shot looks have a burst and a rate of 0. Here 14 specks start together, grow from 0.35 to
  // 0.56 (times 1.6) and are pulled down by the gravity of -2.5.
  if (key == E_EasyPollType::Seed) return {"fx_dust", engine::ColorFromBytes(0x8d, 0x6e, 0x63), 14, 0, 0.6f, 1.4f, 140, 0.35f, 1.6f, -2.5f, false};
  if (key == E_EasyPollType::LandItemSpeedUpEffect) return {"fx_sparkle", engine::ColorFromBytes(0x4f, 0xc3, 0xf7), 18, 0, 0.8f, 1.6f, 120, 0.3f, 0.4f, 0, false};
  if (key == E_EasyPollType::UnlockLand) return {"fx_star", gold, 22, 0, 0.9f, 2.0f, 360, 0.35f, 0.5f, -1.5f, false};
  if (key == E_EasyPollType::SeedGrowthUp) return {"fx_glow", gold, 12, 0, 0.7f, 1.0f, 100, 0.5f, 1.5f, 0, false};
  // SeedGrowth: a few sparks rising beside the clump while it grows.
  return {"fx_sparkle", engine::ColorFromBytes(0x7c, 0xb3, 0x42), 1, 3, 1.2f, 0.5f, 40, 0.22f, 0.3f, 0, true};
}

// `parent` may be nullptr, which is how the PoolFactory templates call it.
GameObject* Effect(const std::string& key, Transform* parent) {
  const EffectLook look = LookOf(key);
  GameObject* go = GameObject::Create(key, parent);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->sortingOrder = PoolTemplates::kEffectOrder;
  ps->sprite = engine::SpriteAtlases::FindSprite(look.sprite);
  ps->color = look.color;
  ps->burstCount = look.burst;
  ps->rateOverTime = look.rate;
  ps->startLifetime = look.lifetime;
  ps->startSpeed = look.speed;
  ps->speedVariance = 0.3f;
  ps->spread = look.spread;
  ps->startSize = look.size;
  ps->endSizeScale = look.endScale;
  ps->gravity = Vector2(0, look.gravityY);
  ps->loop = look.loop;
  // A one-shot effect has nothing to emit after its burst, so a short duration is enough; its
  // particles live on for their own lifetime, 0.9 for UnlockLand.
  ps->duration = look.loop ? 1.0f : 0.1f;
  go->AddComponent<BhvParticleCtrl>();
  return go;
}

// A creature's figure is the armature on child 0 ("fly" and "idle"), from "skel/<name>_ske" at 100
// pixels a world unit. Should its skeleton be missing, the whole picture stands in, still and silent.
GameObject* Creature(const std::string& key, const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(key, parent);
  GameObject* body = GameObject::Create("Armature", go->transform());
  // Nothing is read from this call. If the data could not be loaded, that shows below as a null
  // armature.
  engine::SkeletonFactory::LoadSkeletonData(std::string("skel/") + name + "_ske", name, 0.01f);  // once a process
  if (engine::Armature* arm = engine::SkeletonFactory::BuildArmature("Armature", name, body)) {
    arm->sortingOrder = PoolTemplates::kCreatureOrder;
    return go;
  }
  // The picture goes on the same child that would have held the armature, so child 0 is the figure
  // in both cases.
  auto* sr = body->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::SpriteAtlases::FindSprite(name);
  sr->sortingOrder = PoolTemplates::kCreatureOrder;
  return go;
}

GameObject* CoinTag(Transform* parent) {
  engine::RectTransform* rect = UiParts::Rect(E_EasyPollType::UICoinTag, parent, Vector2(0.5f, 0.5f), Vector2(0, 0),
                                              Vector2(60, 60));
  UiParts::Picture(rect, "coin");
  return rect->gameObject();
}

GameObject* MsgTipTemplate(Transform* parent) {
  engine::RectTransform* rect =
      UiParts::Rect(E_EasyPollType::UIMsgTip, parent, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(680, 96));
  GameObject* go = rect->gameObject();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;  // a tip never takes a tap
  UiParts::Picture(UiParts::Stretched("bg", go->transform()), "tip_msg");
  // Inside the pill's round ends: a long line (a document's location) stays on the pill.
  engine::RectTransform* textRect = UiParts::Stretched("txtInfo", go->transform());
  // On a stretched rectangle sizeDelta is added to the parent's size: 680 - 56 leaves 624 for the
  // text.
  textRect->sizeDelta = Vector2(-56, 0);
  engine::Text* text = UiParts::Label(textRect, "", 30, UiParts::Cream());
  auto* tip = go->AddComponent<MsgTip>();
  tip->txtInfo = text;
  // The same MsgTip class also serves as a window template on the loading screen, where this flag
  // keeps its default; here the tip belongs to a pool.
  tip->recycleToPool = true;
  tip->extraLineHeight = 40;
  return go;
}

GameObject* CoinTipTemplate(Transform* parent) {
  engine::RectTransform* rect =
      UiParts::Rect(E_EasyPollType::UICoinTip, parent, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(220, 64));
  GameObject* go = rect->gameObject();
  engine::RectTransform* bg = UiParts::Rect("bg", go->transform(), Vector2(0, 0.5f), Vector2(-12, 0), Vector2(160, 60));
  UiParts::Picture(bg, "tip_pill");
  UiParts::Picture(UiParts::Rect("coin", go->transform(), Vector2(0, 0.5f), Vector2(0, 0), Vector2(48, 48)), "coin");
  // The text starts 8 units after the 48 wide coin, and 56 + 164 reaches the right edge of the 220
  // wide root.
  engine::Text* text = UiParts::Label(UiParts::Rect("txtInfo", go->transform(), Vector2(0, 0.5f), Vector2(56, 0),
                                                    Vector2(164, 64)),
                                      "", 36, engine::ColorFromBytes(0xff, 0x8f, 0x00), engine::TextAnchor::MiddleLeft);
  auto* tip = go->AddComponent<UICoinTip>();
  tip->txtInfo = text;
  tip->trsBg = bg;
  tip->recycleToPool = true;
  return go;
}

}  // namespace

// The key also becomes the name of the object. A key added to the list needs a branch here as
// well: BuildEasyPoolMgr does not look at the result, and a nullptr leaves that pool's holder
// without a template child.
GameObject* PoolTemplates::BuildTemplate(const std::string& key, Transform* parent) {
  if (key == E_EasyPollType::RiceRoot_0) return RiceRoot(0, key, parent);
  if (key == E_EasyPollType::RiceRoot_1) return RiceRoot(1, key, parent);
  if (key == E_EasyPollType::RiceRoot_2) return RiceRoot(2, key, parent);
  // These five are the keys that RegisterEffectTemplates lists too; keep the two in step.
  if (key == E_EasyPollType::Seed || key == E_EasyPollType::LandItemSpeedUpEffect ||
      key == E_EasyPollType::UnlockLand || key == E_EasyPollType::SeedGrowthUp || key == E_EasyPollType::SeedGrowth)
    return Effect(key, parent);
  if (key == E_EasyPollType::Bird) return Creature(key, "bird", parent);
  if (key == E_EasyPollType::Pest) return Creature(key, "pest", parent);
  if (key == E_EasyPollType::UICoinTag) return CoinTag(parent);
  if (key == E_EasyPollType::UIMsgTip) return MsgTipTemplate(parent);
  if (key == E_EasyPollType::UICoinTip) return CoinTipTemplate(parent);
  return nullptr;
}

int PoolTemplates::InitCacheSize(const std::string& key) {
  if (key == E_EasyPollType::RiceRoot_0 || key == E_EasyPollType::RiceRoot_1 || key == E_EasyPollType::RiceRoot_2 ||
      key == E_EasyPollType::SeedGrowth)
    return 6;  // one a plot
  if (key == E_EasyPollType::UICoinTag) return 12;  // the largest flight
  if (key == E_EasyPollType::Bird || key == E_EasyPollType::Pest) return 4;
  // What remains are the four one-shot effects and the two tips; an unknown key gets this size as
  // well.
  return 5;
}

EasyPoolMgr* PoolTemplates::BuildEasyPoolMgr(Transform* parent) {
  // Inactive from the start, so that nothing below it wakes while the pools are still being put
  // together.
  GameObject* root = GameObject::Create("EasyPoolMgr", parent, false);
  for (const char* key : E_EasyPollType::All) {
    GameObject* poolObject = GameObject::Create(key, root->transform());
    // Built before the pool component is added, as the template has to be the holder's first
    // child.
    BuildTemplate(key, poolObject->transform());
    // The size is set while the holder is still asleep, in time for the copies made on activation.
    poolObject->AddComponent<BhvEasyPool>()->initCacheSize = InitCacheSize(key);
  }
  // Added once all the holders exist, so the manager finds the complete set when it wakes.
  auto* mgr = root->AddComponent<EasyPoolMgr>();
  root->SetActive(true);
  return mgr;
}

void PoolTemplates::RegisterEffectTemplates() {
  for (const char* key : {E_EasyPollType::Seed, E_EasyPollType::LandItemSpeedUpEffect, E_EasyPollType::UnlockLand,
                          E_EasyPollType::SeedGrowthUp, E_EasyPollType::SeedGrowth}) {
    // The callback runs later, so it gets its own copy of the key as a string. Each call builds a
    // new, parentless effect.
    const std::string name = key;
    PoolFactory::RegisterTemplate(std::string("sfx/") + key, [name] { return Effect(name, nullptr); });
  }
}
