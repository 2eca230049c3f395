#include "game/farm/coin.h"

#include <cmath>
#include <string>

#include "engine/ui/text.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/events/global_event.h"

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
    const float from = static_cast<float>(coinOld);
    engine::Text* text = textCoin;
    auto read = [from] { return from; };
    // Ties go to even, as the counter's rounding always has.
    auto write = [text](float v) {
      if (text) text->SetText(std::to_string(static_cast<int64_t>(std::nearbyint(v))));
    };
    // The roll runs in single precision, which cannot hold every count above 2^24 (2147483647 would
    // end as 2147483648): the roll ends on the exact count.
    const engine::Ref<engine::Text> exact(text);
    KeptSequence()
        .Append(Tweens::To(read, write, static_cast<float>(coin), 0.4f).SetTarget(this))
        .AppendCallback([exact, coin] {
          if (exact) exact->SetText(std::to_string(coin));
        });
  } else if (textCoin) {
    textCoin->SetText(std::to_string(coin));
  }
  coinOld = coin;
}

void Coin::AddEventListener() { GlobalEvent::Addlistener(UIEvenets::CoinDirty, this, &Coin::CoinDirty); }

void Coin::RemoveEventListener() { GlobalEvent::Removelistener(UIEvenets::CoinDirty, this, &Coin::CoinDirty); }

void Coin::RemapReferences(engine::ReferenceRemapper& r) { r(textCoin); }
