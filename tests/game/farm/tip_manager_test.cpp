/*
 * Checks the timing, texts and pooling of coin and message tips, and the rolling coin counter, on
 * a world whose time moves only through Frame and Advance. Tips are requested from the TipManager,
 * taken straight from their pool, or caused by a coin change through CoinDirty; they play under
 * the tips root and then go back to their pool. Most checks come in pairs, one just before a
 * moment and one just after it, so the spans passed to Advance add up and cannot be changed one at
 * a time. The counter tests start from 500 coins and compare the shown number with the stored one.
 */
#include "game/farm/tip_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/app.h"
#include "game/farm/coin.h"
#include "game/farm/msg_tip.h"
#include "game/farm/tip_test_fixture.h"
#include "game/farm/ui_coin_tip.h"
#include "game/services/e_easy_poll_type.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class TipManagerTest : public TipFixture {
 protected:
  // The coin tips now showing under a parent.
  static std::vector<UICoinTip*> ShownCoinTips(engine::Transform* parent) {
    // Tips waiting out a delay or already finished are inactive or parented elsewhere, so neither
    // kind is counted.
    std::vector<UICoinTip*> out;
    for (engine::Transform* c : parent->children())
      if (auto* t = c->gameObject()->GetComponent<UICoinTip>(); t && c->gameObject()->activeSelf()) out.push_back(t);
    return out;
  }
};

// Even a delay of 0 does not show the tip at once. The first frame ends at 0.01 s with nothing
// shown, the second at 0.021 s, past a fixed step.
TEST_F(TipManagerTest, CoinTipWithoutDelayWaitsForTheNextFixedStep) {
  TipManager::Instance().CoinTip(120, tips->transform(), Vector3(300, 500, 0), 1.2f, 0);
  world.Frame(0.01f);  // no fixed step yet
  EXPECT_TRUE(ShownCoinTips(tips->transform()).empty());
  world.Frame(0.011f);
  auto shown = ShownCoinTips(tips->transform());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->txtInfo->text(), "+120");
  EXPECT_FLOAT_EQ(shown[0]->transform()->localScale().x, 1.2f);
  EXPECT_NEAR(shown[0]->transform()->position().x, 300, 1e-3f);
}

TEST_F(TipManagerTest, CoinTipWithADelayShowsAfterIt) {
  // The frames end at 0.005 s and 0.011 s, on either side of the 0.01 s delay.
  TipManager::Instance().CoinTip(-5, tips->transform(), Vector3(0, 0, 0), 1, 0.01f);
  world.Frame(0.005f);
  EXPECT_TRUE(ShownCoinTips(tips->transform()).empty());
  world.Frame(0.006f);
  ASSERT_EQ(ShownCoinTips(tips->transform()).size(), 1u);
}

TEST_F(TipManagerTest, CoinTipTextsRiseAndGoBackToThePool) {
  struct Case {
    int value;
    const char* text;
  };
  // Read before the first tip is taken, so that an equal count at the end shows that each one came
  // back.
  const int free = Pool(E_EasyPollType::UICoinTip)->freeCount();
  // Only positive values get a plus sign; zero stands bare and negative ones bring their own
  // minus.
  for (Case c : {Case{-300, "-300"}, Case{0, "0"}, Case{42, "+42"}}) {
    GameObject* obj = pools->GetTarget(E_EasyPollType::UICoinTip);
    obj->transform()->SetParent(tips->transform());
    obj->transform()->SetPosition(Vector3(100, 100, 0));
    auto* tip = obj->GetComponent<UICoinTip>();
    tip->Fly(c.value);
    tip->Fly(999);  // still playing: ignored
    EXPECT_EQ(tip->txtInfo->text(), c.text);
    world.Advance(0.9f);
    // The rise is 80 units, from 100 to 180, and is complete at 0.9 s with the tip still showing.
    // By 1.1 s it has been recycled.
    EXPECT_NEAR(obj->transform()->position().y, 180, 1e-3f);
    EXPECT_TRUE(obj->activeSelf());
    world.Advance(0.2f);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_FALSE(tip->mIsFly);
    // Recycling also moves the tip from the tips root back under its pool.
    EXPECT_EQ(obj->transform()->parent(), Pool(E_EasyPollType::UICoinTip)->transform());
  }
  EXPECT_EQ(Pool(E_EasyPollType::UICoinTip)->freeCount(), free);
}

TEST_F(TipManagerTest, MessageTipRisesFadesAndIsReusedFresh) {
  TipManager::Instance().ShowMsg("金钱不足!，赶紧赚钱吧！");
  ASSERT_EQ(tips->transform()->childCount(), 1);
  GameObject* obj = tips->transform()->GetChild(0)->gameObject();
  auto* tip = obj->GetComponent<MsgTip>();
  auto* group = obj->GetComponent<engine::CanvasGroup>();
  EXPECT_TRUE(tip->isShow);
  EXPECT_EQ(tip->txtInfo->text(), "金钱不足!，赶紧赚钱吧！");
  EXPECT_EQ(obj->transform()->localPosition(), Vector3::zero());
  tip->Msg("again");  // ignored while it plays
  EXPECT_EQ(tip->txtInfo->text(), "金钱不足!，赶紧赚钱吧！");
  // Nothing moves yet at 0.45 s. At 1.25 s the tip stands 200 units up and is still fully opaque,
  // so the rise is over before the fade begins.
  world.Advance(0.45f);
  EXPECT_EQ(obj->transform()->localPosition().y, 0);
  world.Advance(0.8f);
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().y, 200);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  world.Advance(0.5f);  // 1.75 s: fading
  EXPECT_LT(group->alpha, 1);
  EXPECT_GT(group->alpha, 0);
  world.Advance(0.2f);  // 1.95 s: done and back in the pool
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_FALSE(tip->isShow);
  EXPECT_EQ(obj->transform()->parent(), Pool(E_EasyPollType::UIMsgTip)->transform());

  // The first tip ended faded out, so this second message shows whether position and alpha start
  // afresh on reuse.
  TipManager::Instance().ShowMsg("next");
  GameObject* next = tips->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(next, obj);  // the same tip, last put first taken
  // The first run was opaque at 1.25 s and partly faded at 1.75 s. An alpha left near zero by that
  // run would fail the check at 1.6 s.
  world.Advance(1.6f);
  EXPECT_GT(next->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);  // the old fade is gone
}

TEST_F(TipManagerTest, AWindowsOwnTipStaysWhereItIs) {
  GameObject* own = Pool(E_EasyPollType::UIMsgTip)->Get();
  own->transform()->SetParent(tips->transform());
  // Must be set before the message ends: the tip then only switches itself off and keeps its
  // parent, instead of moving to the pool.
  own->GetComponent<MsgTip>()->recycleToPool = false;
  own->GetComponent<MsgTip>()->Msg("hello");
  world.Advance(2.1f);
  EXPECT_FALSE(own->activeSelf());
  EXPECT_EQ(own->transform()->parent(), tips->transform());
}

TEST_F(TipManagerTest, CoinDirtyShowsItsTipAtTheHudAnchorAfterOneSecond) {
  GameObject* anchor = GameObject::Create("coinTip", canvas->transform());
  anchor->transform()->SetPosition(Vector3(500, 1200, 0));
  // The anchor lends only its position; the tip itself is parented to the tips root, where the
  // checks look for it.
  GameCtrl::Instance().trsCoinTipRoot = anchor->transform();
  App::DataManager().CoinDirty(80);
  // The two checks fall at 0.98 s and 1.02 s, on either side of the one-second delay.
  world.Advance(0.98f);
  EXPECT_TRUE(ShownCoinTips(tips->transform()).empty());
  world.Advance(0.04f);
  auto shown = ShownCoinTips(tips->transform());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->txtInfo->text(), "+80");
  EXPECT_FLOAT_EQ(shown[0]->transform()->localScale().x, 1);
  EXPECT_NEAR(shown[0]->transform()->position().x, 500, 1e-3f);
}

TEST_F(TipManagerTest, CoinDirtyWithoutAHudShowsNothing) {
  App::DataManager().CoinDirty(80);
  // Well past the one second after which a tip would appear if an anchor had been set.
  world.Advance(1.5f);
  EXPECT_EQ(tips->transform()->childCount(), 0);
}

class CoinTest : public TipFixture {
 protected:
  // The object is created inactive and switched on last, so the Coin wakes with its Text and
  // RectTransform already beside it. Passing false leaves it asleep.
  Coin* MakeCounter(bool active = true) {
    GameObject* go = GameObject::Create("txtCoin", canvas->transform(), false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Text>();
    auto* coin = go->AddComponent<Coin>();
    go->SetActive(active);
    return coin;
  }
  // Reads leading digits only: a short form such as "2.15B" would come back as 2, so use it only
  // where the number is written in full.
  int Shown(Coin* c) const { return std::stoi(c->textCoin->text()); }
};

TEST_F(CoinTest, StartRollsToTheCoinsAndQuickChangesRollInTurn) {
  Coin* coin = MakeCounter();
  world.Frame();  // Start: 0 -> 500
  world.Advance(0.45f);
  EXPECT_EQ(Shown(coin), 500);

  // The second change comes 0.2 s into the first roll. The rolls must queue, 500 to 600 and then
  // 600 to 700; one that was redirected midway could jump from 590 to 610 and never show 600.
  App::DataManager().CoinDirty(100);
  world.Advance(0.2f);
  App::DataManager().CoinDirty(100);
  int last = Shown(coin);
  bool reachedFirst = false;
  for (int i = 0; i < 60; ++i) {
    world.Frame();
    const int now = Shown(coin);
    // The number may stand still between frames but must not fall back, as it would if the second
    // roll started again from an older value.
    EXPECT_GE(now, last);
    if (!reachedFirst && now > 600) ADD_FAILURE() << "passed 600 before reaching it: " << now;
    reachedFirst = reachedFirst || now == 600;
    last = now;
  }
  EXPECT_TRUE(reachedFirst);
  EXPECT_EQ(Shown(coin), 700);
  EXPECT_EQ(coin->coinOld, 700);
}

TEST_F(CoinTest, LargeSumsEndOnTheStoredIntegerOrTheirShortForm) {
  Coin* coin = MakeCounter();
  auto* rect = coin->GetComponent<engine::RectTransform>();
  rect->sizeDelta = {400, 60};
  world.Advance(0.5f);
  struct Case {
    int32_t coins;
    float boxWidth;
    const char* shown;
  };
  // 16777249 has no float of its own (it would read 16777248).
  const Case cases[] = {{16777249, 400, "16777249"}, {2147483647, 400, "2147483647"}, {2147483647, 90, "2.15B"},
                        {1000000, 90, "1M"}, {999999, 90, "999999"}, {1000, 400, "1000"}};
  // For the largest sum the box decides the form: it is written out at width 400 and shortened to
  // 2.15B at 90, where the six digits of 999999 still fit.
  for (const auto& c : cases) {
    rect->sizeDelta = {c.boxWidth, 60};
    // CoinDirty takes a difference, so the target is reached by subtracting the coins now stored.
    // In the third case the sum is unchanged and the difference is 0, yet the text must still
    // adapt to the narrower box.
    App::DataManager().CoinDirty(c.coins - App::DataManager().Data().coin);
    world.Advance(0.5f);
    EXPECT_EQ(coin->textCoin->text(), c.shown) << c.coins;
    EXPECT_LE(coin->textCoin->preferredWidth(), c.boxWidth) << c.coins;
  }
}

TEST_F(CoinTest, AnInactiveCounterShowsTheCoinsAtOnce) {
  Coin* coin = MakeCounter();
  world.Advance(0.5f);
  coin->gameObject()->SetActive(false);
  // No time passes before the checks: 500 - 120 = 380 has to be there at once, since an inactive
  // counter does not roll.
  App::DataManager().CoinDirty(-120);
  EXPECT_EQ(coin->textCoin->text(), "380");
  EXPECT_EQ(coin->coinOld, 380);
}

}  // namespace
