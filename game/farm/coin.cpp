#include "game/farm/coin.h"

#include <cmath>
#include <string>

#include "engine/ui/text.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/events/global_event.h"
#include "game/ui/count_text.h"

namespace Tweens = engine::Tweens;
using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void Coin::Awake() {
  textCoin = GetComponent<engine::Text>();
  mSequence.reset();  // a copy of a live counter starts a sequence of its own
  KeptSequence();
}

engine::Sequence& Coin::KeptSequence() {
  auto* kept = dynamic_cast<engine::Sequence*>(mSequence.get());
  // A roll that has played out leaves nothing to wait for: a fresh sequence keeps the list of
  // appended rolls from growing for as long as the game runs.
  if (kept && !kept->IsPlaying()) {
    mSequence.Kill(false);
    kept = nullptr;
  }
  if (!kept) {
    engine::Sequence& s = Tweens::CreateSequence();
    s.SetAutoKill(false).SetTarget(this);
    mSequence = s;
    kept = &s;
  }
  return *kept;
}

void Coin::Start() {
  if (coinOld != App::DataManager().Data().coin) CoinDirty();
  AddEventListener();
}

// A kept sequence that has played out is no longer stepped, so it would not notice its target go.
void Coin::OnDestroy() { mSequence.Kill(false); }

void Coin::CoinDirty() {
  const int32_t coin = App::DataManager().Data().coin;
  if (gameObject()->activeInHierarchy()) {
    // The roll runs on a 0..1 share in double: a float would show 16777249 as 16777248, and the
    // last step writes the stored integer itself.
    const double from = static_cast<double>(coinOld);
    const double to = static_cast<double>(coin);
    engine::Text* text = textCoin;
    auto read = [] { return 0.0f; };
    auto write = [text, from, to, coin](float t) {
      // Ties go to even, as the counter's rounding always has.
      const int64_t shown = t >= 1.0f ? coin : static_cast<int64_t>(std::nearbyint(from + (to - from) * t));
      CountText::Set(text, shown);
    };
    KeptSequence().Append(Tweens::To(read, write, 1.0f, 0.4f).SetTarget(this));
  } else if (textCoin) {
    CountText::Set(textCoin, coin);
  }
  coinOld = coin;
}

void Coin::AddEventListener() { GlobalEvent::Addlistener(UIEvenets::CoinDirty, this, &Coin::CoinDirty); }

void Coin::RemoveEventListener() { GlobalEvent::Removelistener(UIEvenets::CoinDirty, this, &Coin::CoinDirty); }

void Coin::RemapReferences(engine::ReferenceRemapper& r) { r(textCoin); }
