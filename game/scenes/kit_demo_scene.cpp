/*
 * Builds one canvas with four cards and leaves them moving without any input. Build makes the root
 * inactive, fixes the canvas size, lets each Build... helper hang a card on a content rectangle of
 * the reference size, and activates the root last. The helpers only attach components and fill in
 * their fields. Motion is then kept going in three ways: a BhvTimer callback reverses the rolling
 * numbers and repeats the coin burst, each countdown restarts itself from its finish event, and
 * the oscillators run on their own period.
 */
#include "game/scenes/kit_demo_scene.h"

#include <array>
#include <string>

#include "engine/application.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_parts.h"
#include "game/services/bhv_easy_pool.h"
#include "game/services/bhv_timer.h"
#include "game/ui/bhv_sine.h"
#include "game/ui/bhv_sine_rotate.h"
#include "game/ui/canvas_auto_fit.h"
#include "game/ui/sine_color.h"
#include "game/ui/ui_image_fly_to.h"
#include "game/ui/ui_roll_number.h"
#include "game/ui/ui_text_timer.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr float kRefW = 720, kRefH = 1280;
// Height of one text row. Nine rows plus 80 make the two top cards 584 high, and BuildWaves and
// BuildBurst repeat that sum to find their own tops, so a change of the row count has to be made
// in all four helpers.
constexpr float kRow = 56;

// 1 fits the height, 0 the width. The limit is 720 / 1280 = 0.5625 and the test is strict: 1080 x
// 1920 gives exactly 0.5625 and fits the width, 1920 x 1080 gives 1.78 and fits the height.
float MatchFor(int w, int h) { return static_cast<float>(w) / static_cast<float>(h) > 0.5625f ? 1.0f : 0.0f; }

engine::Text* Caption(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                      const std::string& text, int fontSize, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
  return UiParts::Label(UiParts::Rect(name, parent, anchor, at, size), text, fontSize, UiParts::Brown(), align);
}

// A cream card with a title on top; returns the card.
RectTransform* Card(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& title) {
  // Hung from the top middle of the parent, so a negative y in `at` moves the card down; the
  // callers add up heights and gaps from there.
  RectTransform* card = UiParts::Rect(name, parent, {0.5f, 1}, at, size);
  UiParts::Picture(card, "panel_card");
  Caption(card->transform(), name + "Title", {0.5f, 1}, {0, -14}, {size.x - 40, 44}, title, 32,
          engine::TextAnchor::MiddleCenter);
  return card;
}

// One line of the rolling card. `high` is also what the driver compares the current target with,
// so the numbers must be given exactly these floats.
struct RollRow {
  const char* name;
  UIRollNumber::VALUE_TYPE type;
  float low, high;  // the number rolls between these, back and forth
};

void BuildRollingNumbers(Transform* root) {
  using VT = UIRollNumber::VALUE_TYPE;
  const RollRow rows[] = {
      {"整数", VT::INTEGER, 0, 12345.0f},
      {"两位小数", VT::FIXED_2, 0, 3.14159f},
      {"分秒", VT::TIMER, 0, 3725.0f},
      {"时分秒", VT::TIMER_FULL, 0, 3725.0f},
      {"百分比", VT::PERCENTAGE, 0, 0.456f},
      {"简写", VT::KMBT_FIXED2, 0, 16.8e6f},
      {"千位分隔", VT::THOUSAND_SEPARATOR, 0, 1234567.0f},
      {"一位小数", VT::FIXED_1, 0, 99.5f},
      {"自定义", VT::CUSTOMER, 0, 1.0f},
  };
  RectTransform* card = Card(root, "rollCard", {-178, -96}, {348, 80 + kRow * 9}, "滚动数字");
  auto* driver = card->gameObject()->AddComponent<BhvTimer>();
  driver->targetTime = 2.5f;
  std::array<UIRollNumber*, 9> rolls{};
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Row 0 starts at -66 and row 8 at -514, ending at -570, which leaves 14 units to the bottom
    // of the 584 high card.
    const float y = -66 - kRow * static_cast<float>(i);
    Caption(card->transform(), std::string("rollName") + std::to_string(i), {0, 1}, {22, y}, {130, kRow},
            rows[i].name, 26);
    engine::Text* value = Caption(card->transform(), "roll" + std::to_string(i), {1, 1}, {-22, y}, {170, kRow},
                                  rows[i].type == VT::CUSTOMER ? "由代码写" : "", 28, engine::TextAnchor::MiddleRight);
    // Pivot and anchor are both the top right corner, so the inset of 22 is measured from the
    // card's right edge whatever the width of the field.
    value->GetComponent<RectTransform>()->pivot = {1, 1};
    auto* roll = value->gameObject()->AddComponent<UIRollNumber>();
    roll->valueType = rows[i].type;
    roll->lerpValue = 0.06f;
    // The start value comes before the target, so that the first roll runs from low to high.
    roll->value = rows[i].low;
    roll->SetTargetValue(rows[i].high);
    rolls[i] = roll;
  }
  // Every cycle the numbers turn round and roll back.
  driver->OnTimeEvents.push_back([rolls, rows] {
    // The array of pointers and the rows are copied into the callback, as both locals are gone
    // when it runs. The pointers are plain ones: the numbers have to stay under the card that
    // carries the driver.
    for (size_t i = 0; i < rolls.size(); ++i) {
      UIRollNumber* r = rolls[i];
      // The target decides the direction, not the number on show, which may still be on its way.
      // At the first tick the integer row is aimed at 12345, so it is sent to 0, and at the next
      // one back to 12345.
      r->ScrollTo(r->targetValue() == rows[i].high ? rows[i].low : rows[i].high);
    }
  });
}

void BuildTimers(Transform* root) {
  using TT = UITextTimer::TIMER_TYPE;
  const std::pair<const char*, TT> rows[] = {
      {"整秒", TT::INTER},         {"进度", TT::PERCENTAGE},           {"时:分", TT::TIMER_MINUTE},
      {"时:分:秒", TT::TIMER_SECOND}, {"分:秒", TT::TIMER_MINUTE_SECOND}, {"毫秒", TT::TIMER_MS},
  };
  // As high as the rolling card although it has only six rows; the room below them is for the
  // blinking word and the swinging sign.
  RectTransform* card = Card(root, "timerCard", {178, -96}, {348, 80 + kRow * 9}, "倒计时");
  for (size_t i = 0; i < std::size(rows); ++i) {
    const float y = -66 - kRow * static_cast<float>(i);
    Caption(card->transform(), "timerName" + std::to_string(i), {0, 1}, {22, y}, {130, kRow}, rows[i].first, 26);
    engine::Text* value = Caption(card->transform(), "timer" + std::to_string(i), {1, 1}, {-22, y}, {180, kRow},
                                  "", 28, engine::TextAnchor::MiddleRight);
    value->GetComponent<RectTransform>()->pivot = {1, 1};
    auto* timer = value->gameObject()->AddComponent<UITextTimer>();
    timer->timeType = rows[i].second;
    timer->timerTag = "demo" + std::to_string(i);
    // The share already run moves visibly only on a short countdown.
    const float length = rows[i].second == TT::PERCENTAGE ? 10.0f : 3725.5f;
    // Read as seconds, 3725.5 is 1 hour, 2 minutes and 5.5 seconds, so each part of the clock
    // styles has something other than zero to show.
    timer->targetTimer = length;
    timer->activeAtStart = true;
    // Round again when it reaches zero.
    const engine::Ref<UITextTimer> self(timer);
    // The timer owns this callback, which therefore refers back to it through a Ref and tests that
    // before use. The length is captured per row, so the percentage row restarts at 10 and the
    // others at 3725.5.
    timer->finishEvents.push_back([self, length] {
      if (self) self->StartTimer(length);
    });
  }
  // The spare rows: a blinking word and a swinging sign, the colour and rotation oscillators.
  const float y = -66 - kRow * 6.3f;
  // 6.3 rows down is -418.8, just under the sixth countdown, which ends at -402; a seventh row
  // would run into the word.
  engine::Text* blink = Caption(card->transform(), "blink", {0.5f, 1}, {-60, y}, {150, kRow * 1.2f}, "闪烁", 34,
                                engine::TextAnchor::MiddleCenter);
  auto* color = blink->gameObject()->AddComponent<UISineColor>();
  color->currentColor = UiParts::Brown();
  color->targetColor = engine::ColorFromBytes(0xc6, 0x28, 0x28);  // a deep red: still 5:1 on the cream
  color->period = 2;
  RectTransform* swing = UiParts::Rect("swing", card->transform(), {0.5f, 1}, {90, y - 20}, {110, 110});
  UiParts::Picture(swing, "icon_clock");
  auto* rotate = swing->gameObject()->AddComponent<BhvSineRotate>();
  rotate->SetMagnitude(25);
  rotate->period = 1.6f;
}

void BuildWaves(Transform* root) {
  using W = SineBase::Wave;
  const std::pair<const char*, W> waves[] = {
      {"正弦", W::sine}, {"三角", W::triangle}, {"锯齿", W::sawtooth}, {"反锯齿", W::reverseSawtooth}, {"方波", W::square},
  };
  // The top is -96 - 584 - 16 = -696. The width of 704 spans both upper cards: 348 each with a gap
  // of 8.
  RectTransform* card = Card(root, "waveCard", {0, -96 - (80 + kRow * 9) - 16}, {704, 250}, "波形");
  for (size_t i = 0; i < std::size(waves); ++i) {
    // Five coins at -280, -140, 0, 140 and 280. The start value centres exactly five, and a sixth
    // at 420 would lie outside the card's half width of 352.
    const float x = -280 + 140 * static_cast<float>(i);
    RectTransform* coin = UiParts::Rect("wave" + std::to_string(i), card->transform(), {0.5f, 1}, {x, -104}, {64, 64});
    UiParts::Picture(coin, "coin");
    auto* sine = coin->gameObject()->AddComponent<BhvSine>();
    sine->movement = BhvSine::Movement::vertical;
    sine->wave = waves[i].second;
    // Period and magnitude are the same for all five coins, so only the shape of the wave tells
    // them apart.
    sine->period = 2;
    sine->SetMagnitude(28);
    Caption(card->transform(), "waveName" + std::to_string(i), {0.5f, 0}, {x, 14}, {130, 40}, waves[i].first, 26,
            engine::TextAnchor::MiddleCenter);
  }
}

// The card's top works out at -962 and its bottom at -1252, 28 units inside the 1280 high content;
// a taller card above uses up that margin.
void BuildBurst(Transform* root) {
  // Right below the waves, so a tall screen keeps the cards together.
  RectTransform* card = UiParts::Rect("burstCard", root, {0.5f, 1}, {0, -96 - (80 + kRow * 9) - 16 - 250 - 16}, {704, 290});
  UiParts::Picture(card, "panel_card");
  Caption(card->transform(), "burstTitle", {0.5f, 1}, {0, -14}, {600, 44}, "飞币", 32, engine::TextAnchor::MiddleCenter);
  RectTransform* target = UiParts::Rect("burstTarget", card->transform(), {1, 0.5f}, {-90, 10}, {96, 96});
  UiParts::Picture(target, "icon_coin");
  RectTransform* source = UiParts::Rect("burstSource", card->transform(), {0, 0.5f}, {150, -20}, {10, 10});
  // The pool's first child is its template.
  RectTransform* pooled = UiParts::Rect("flyCoin", source->transform(), {0.5f, 0.5f}, {0, 0}, {48, 48});
  UiParts::Picture(pooled, "coin");
  auto* pool = source->gameObject()->AddComponent<BhvEasyPool>();
  // Twelve copies cover one burst of ten, so raise this together with emitCount.
  pool->initCacheSize = 12;
  auto* fly = source->gameObject()->AddComponent<UIImageFlyTo>();
  fly->targetObject = target->gameObject();
  fly->spawnType = UIImageFlyTo::SpawnType::Explode;
  fly->moveType = UIImageFlyTo::MoveType::Liner;  // a jump of up to 300 would leave the card
  fly->emitCount = 10;
  fly->duration = 0.8f;
  auto* again = source->gameObject()->AddComponent<BhvTimer>();
  again->targetTime = 2.4f;
  // Counting from 2.0 to 2.4 leaves 0.4 before the first burst; later ones are a full 2.4 apart.
  again->curTime = 2.0f;  // the first burst comes soon
  const engine::Ref<UIImageFlyTo> burst(fly);
  again->OnTimeEvents.push_back([burst] {
    if (burst) burst->Emit();
  });
}

}  // namespace

void KitDemoScene::Register() { engine::SceneManager::RegisterScene(kName, [] { Build(); }); }

GameObject* KitDemoScene::Build() {
  GameObject* root = GameObject::Create("KitDemoCanvas", nullptr, false);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>()->referenceResolution = {kRefW, kRefH};
  root->AddComponent<CanvasAutoFit>();
  // Match and size are set before any child exists, because the stretched background and the
  // anchored content are placed against the canvas. At 1080 x 2340 the canvas becomes 720 x 1560,
  // which leaves 140 units of sky above and below the content.
  canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = MatchFor(engine::Screen::width, engine::Screen::height);
  canvas->UpdateRect(engine::Screen::width, engine::Screen::height);
  engine::Image* sky = UiParts::Picture(UiParts::Stretched("bg", root->transform()), "");
  sky->color = engine::ColorFromBytes(0xb3, 0xe5, 0xfc);
  // The cards keep the reference height, centred: a tall screen gets sky above and below.
  Transform* content = UiParts::Rect("content", root->transform(), {0.5f, 0.5f}, {0, 0}, {kRefW, kRefH})->transform();
  Caption(content, "title", {0.5f, 1}, {0, -20}, {600, 60}, "小工具演示", 40, engine::TextAnchor::MiddleCenter);
  BuildRollingNumbers(content);
  BuildTimers(content);
  BuildWaves(content);
  BuildBurst(content);
  // Last on purpose: the helpers wake with their fields already set, among them activeAtStart, the
  // timer lengths and the pool size.
  root->SetActive(true);
  return root;
}
