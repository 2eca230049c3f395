// The estate panel on the real farm: the wealth figure and its share, a new player's rows, the top
// level, prestige and the honour title rising with a purchase, and the farm following the levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/armature.h"
#include "game/config/config_manager.h"
#include "game/events/global_event.h"
#include "game/farm/sprite_click.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_estate_item.h"
#include "game/ui/bhv_atlas_frame.h"
#include "game/ui/ui_atlas_frame.h"
#include "upgrade_panel_fixture.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

// Drives the estate panel through the HUD and the panel's own click handler, then compares four
// places that a purchase touches: the save data, the row's texts, the HUD and the sprites on the
// farm. Tests boot with a prepared save, hold the events, open the panel and only then buy. Local
// probes append event names to one shared list, so the order across different events can be
// checked. Counters are reset after opening, which leaves just the purchases in the sound and
// message counts.
class EstateTest : public UpgradePanelTest {
 protected:
  // The default button is the one most tests use. A different HUD button can be named to check
  // that it leads to the same panel.
  UIEstate* Open(const char* button = "houseRoot") {
    TapHud(button);
    return Window<UIEstate>();
  }
  // Looks the row up by its type, not its position, so a reordered list does not break the tests.
  // Children without a UIEstateItem are skipped.
  static UIEstateItem* Item(UIEstate* p, E_EstateType type) {
    for (engine::Transform* child : p->trsContent->children())
      if (auto* item = child->GetComponent<UIEstateItem>(); item && item->type == type) return item;
    return nullptr;
  }
  static int Frame(const UIEstateItem* item) { return item->imgEstate->GetComponent<UIAtlasFrame>()->index(); }
  // Calls the panel's handler directly with the row's button, so the visibility check is what ties
  // the call to something a player could tap. A failed ASSERT here leaves only this helper; the
  // calling test runs on.
  void Buy(UIEstate* p, E_EstateType type) {
    UIEstateItem* item = Item(p, type);
    ASSERT_TRUE(Shown(item->goBtnUp));
    p->OnBtnClick(Find(item->transform(), "btnUp"));
  }
  // Reads the text on the HUD rather than the config, so a title that changed in the data but was
  // not redrawn is noticed.
  std::string Title() const { return Find(hud()->transform(), "txtTitle")->GetComponent<engine::Text>()->text(); }
};

TEST(EstateShare, TheShareOfTheCountryFollowsTheCubicEase) {
  struct Case {
    int32_t estate, percent;
  };
  // The share is the eased fraction of 1500000, rounded to a whole percent: 750000 is half, eased
  // to 0.875, giving 88; 300000 is 0.2, eased to 0.488, giving 49. Values below zero count as 0
  // and values past the full amount stay at 100.
  for (const Case c : {Case{500, 0}, {0, 0}, {-20, 0}, {300000, 49}, {750000, 88}, {1500000, 100}, {9000000, 100}})
    EXPECT_EQ(UIEstate::BeatenPercent(c.estate), c.percent) << c.estate;
  EXPECT_FLOAT_EQ(UIEstate::easeOutCubic(0.5f), 0.875f);
}

TEST_F(EstateTest, ANewPlayerSeesTheFirstStepOfEveryItem) {
  Boot();
  HoldEvents();
  UIEstate* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txtPrestige->text(), "500");
  EXPECT_EQ(p->txtEstateTip->text(), "打败全国0%的人");
  const ConfigManager& c = Config();
  // The row pointers are auto so that one check serves the house, car and clothes tables. The
  // earnings texts show the next level's whole bonus, while prestige and price are differences
  // between the two rows.
  auto check = [&](E_EstateType type, const std::string& lv, const auto* cur, const auto* next) {
    SCOPED_TRACE(lv);
    UIEstateItem* item = Item(p, type);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->txtlv->text(), lv);
    EXPECT_EQ(Frame(item), 0);
    EXPECT_EQ(item->txtName->text(), cur->name + "->" + next->name);
    EXPECT_EQ(item->txtInLineGain->text(), "在线收益+" + std::to_string(next->onlineEarnings) + "%");
    EXPECT_EQ(item->txtOfflineGain->text(), "离线收益+" + std::to_string(next->offlineEarnings) + "%");
    EXPECT_EQ(item->txtPrestige->text(), "称号威望+" + std::to_string(next->prestige - cur->prestige));
    EXPECT_EQ(item->txtCoin->text(), std::to_string(next->upNeed - cur->upNeed));
    // Even the cheapest first step, 1800 for the clothes, is beyond a new player's coins, so each
    // price is red while its button stays visible.
    EXPECT_TRUE(Red(item->txtCoin));
    EXPECT_TRUE(Shown(item->goBtnUp));
    EXPECT_FALSE(Shown(item->goMaxLv));
  };
  check(E_EstateType::House, "房子等级: 1", c.GetHouseBaseByLv(0), c.GetHouseBaseByLv(1));
  check(E_EstateType::Car, "车子等级: 1", c.GetCarBaseByLv(0), c.GetCarBaseByLv(1));
  check(E_EstateType::Clothes, "衣服等级: 1", c.GetClothesBaseByLv(0), c.GetClothesBaseByLv(1));
}

TEST_F(EstateTest, TheHeaderShowsTheWealthAndItsShareWhenOpened) {
  Boot([](DataSave& d) { d.estate = 750000; });
  HoldEvents();
  // Opens through the title button instead of the house button, which covers the second way in.
  UIEstate* p = Open("btnTitleRoot");
  EXPECT_EQ(p->txtPrestige->text(), "750000");
  EXPECT_EQ(p->txtEstateTip->text(), "打败全国88%的人");
}

TEST_F(EstateTest, PrestigeAndTheHonourTitleRiseWithPurchasesAndTheFarmFollows) {
  const ConfigManager& c = Config();
  // The exact prices of the first house, car and clothes steps plus 7, so a final balance of 7
  // shows that each price was taken once and in full.
  Boot([](DataSave& d) { d.coin = 3600 + 3000 + 1800 + 7; });
  HoldEvents();
  ASSERT_EQ(c.PreHonourTitle()->id, 0);
  // Taken before any purchase, because the test later needs to tell an unchanged title from a new
  // one.
  const std::string firstTitle = Title();
  std::vector<std::string> events;
  // Each handler adds its own name to the same vector, which keeps the order between the four
  // events. Four separate counters would lose it.
  struct Probe {
    std::vector<std::string>* events;
    void House() { events->push_back("HouseLvUp"); }
    void Car() { events->push_back("CarLvUp"); }
    void Clothes() { events->push_back("ClothesLvUp"); }
    void Prestige() { events->push_back("PrestigeDirty"); }
  } probe{&events};
  GlobalEvent::Addlistener(UIEvenets::HouseLvUp, &probe, &Probe::House);
  GlobalEvent::Addlistener(UIEvenets::CarLvUp, &probe, &Probe::Car);
  GlobalEvent::Addlistener(UIEvenets::ClothesLvUp, &probe, &Probe::Clothes);
  GlobalEvent::Addlistener(UIEvenets::PrestigeDirty, &probe, &Probe::Prestige);
  UIEstate* p = Open();
  FarmKit::ResetCounters();

  Buy(p, E_EstateType::House);
  EXPECT_EQ(Data().houseLv, 1);
  EXPECT_EQ(Data().prestige, 10);
  EXPECT_EQ(FarmKit::counters().lastMsg, "您的威望值+10");
  EXPECT_EQ(Item(p, E_EstateType::House)->txtlv->text(), "房子等级: 2");
  EXPECT_EQ(Frame(Item(p, E_EstateType::House)), 1);
  EXPECT_EQ(game()->trsHouse->GetComponent<BhvAtlasFrame>()->index(), 1) << "the farm's house grew at once";
  // With the car and clothes still at level 0, the controller's online bonus equals that of the
  // new house row alone.
  EXPECT_EQ(Ctrl().onlineEarnings, c.GetHouseBaseByLv(1)->onlineEarnings);
  EXPECT_EQ(CoinPopUps(1.3f), 2);

  Buy(p, E_EstateType::Car);
  EXPECT_EQ(game()->trsCar->GetComponent<BhvAtlasFrame>()->index(), 1);
  // The house gave 10 and the car 8. The clothes add 6 more, and the resulting 24 is enough for
  // title 1.
  EXPECT_EQ(Title(), firstTitle) << "18 prestige is short of the second title";
  Buy(p, E_EstateType::Clothes);
  EXPECT_EQ(Data().prestige, 24);
  EXPECT_EQ(Data().coin, 7);
  EXPECT_EQ(c.PreHonourTitle()->id, 1);
  EXPECT_EQ(Title(), c.csvHonourTitle[1].name) << "the HUD shows the new title";
  // Fetched after the purchase, so it is the armature now standing on the farm that is examined.
  auto* arm = game()->trsSkin->GetChild(0)->GetComponent<engine::Armature>();
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->GetSlot("torso")->attachment()->sprite, "boy2_torso") << "the farmer changed his clothes";
  // For each purchase the item's event comes first and the prestige news second. A listener to the
  // item event therefore runs before those waiting for prestige.
  EXPECT_EQ(events, (std::vector<std::string>{"HouseLvUp", "PrestigeDirty", "CarLvUp", "PrestigeDirty", "ClothesLvUp",
                                              "PrestigeDirty"}));
  EXPECT_EQ(Sounds("upgrade_1"), 3);
  // The header is written at opening only.
  EXPECT_EQ(p->txtPrestige->text(), "500");
  // The probe lives on this test's stack and the event table holds its address, so the listeners
  // must go before the test returns.
  GlobalEvent::RemoveAll();
}

TEST_F(EstateTest, AStepWithoutPrestigeSendsTheItemEventButNoPrestigeNews) {
  Boot([](DataSave& d) { d.coin = 100000; });
  HoldEvents();
  // Changed after the boot but before the panel opens, so both the row and the purchase work from
  // the edited step.
  App::ConfigManager().csvHouses[1].prestige = 0;  // a step whose two rows have the same prestige
  std::vector<std::string> events;
  struct Probe {
    std::vector<std::string>* events;
    void House() { events->push_back("HouseLvUp"); }
    void Prestige() { events->push_back("PrestigeDirty"); }
  } probe{&events};
  GlobalEvent::Addlistener(UIEvenets::HouseLvUp, &probe, &Probe::House);
  GlobalEvent::Addlistener(UIEvenets::PrestigeDirty, &probe, &Probe::Prestige);
  UIEstate* p = Open();
  FarmKit::ResetCounters();
  Buy(p, E_EstateType::House);
  EXPECT_EQ(Data().houseLv, 1);
  EXPECT_EQ(Data().prestige, 0);
  EXPECT_EQ(events, std::vector<std::string>{"HouseLvUp"});
  // The prestige message is skipped together with the event when the gain is zero, so no "+0"
  // appears.
  EXPECT_EQ(FarmKit::counters().msgs, 0);
  GlobalEvent::RemoveAll();
}

TEST_F(EstateTest, TheLastLevelShowsItsOwnBonusesAndIsNoLongerRecoloured) {
  const ConfigManager& c = Config();
  Boot([&](DataSave& d) {
    // Levels are indexes into the table, so the last one is the size minus one.
    d.carLv = static_cast<int32_t>(c.csvCar.size()) - 1;
    d.coin = 0;
  });
  HoldEvents();
  UIEstate* p = Open();
  UIEstateItem* car = Item(p, E_EstateType::Car);
  const auto* top = c.GetCarBaseByLv(Data().carLv);
  EXPECT_TRUE(car->isMaxLv);
  EXPECT_EQ(car->txtName->text(), top->name);
  EXPECT_EQ(car->txtPrestige->text(), "称号威望: Max");
  EXPECT_EQ(car->txtInLineGain->text(), "在线收益+" + std::to_string(top->onlineEarnings) + "%");
  EXPECT_EQ(car->txtOfflineGain->text(), "离线收益+" + std::to_string(top->offlineEarnings) + "%");
  EXPECT_EQ(car->txtlv->text(), "车子等级: " + std::to_string(top->id + 1));
  EXPECT_TRUE(Shown(car->goMaxLv));
  EXPECT_FALSE(Shown(car->goBtnUp));
  EXPECT_FALSE(Shown(car->goCoinRoot));
  const engine::Color before = car->txtCoin->color;
  App::DataManager().CoinDirty(5000000);
  EXPECT_EQ(car->txtCoin->color, before);
  // The house row is the control: it turning green proves that the coin change reached the rows,
  // without which the car's unchanged colour would mean nothing.
  EXPECT_TRUE(Green(Item(p, E_EstateType::House)->txtCoin));
}

TEST_F(EstateTest, TooFewCoinsChangeNothing) {
  // One coin short of the house step's 3600, the nearest value that must be refused. The button is
  // still shown, so the refusal happens on the tap, with a sound and a message.
  Boot([](DataSave& d) { d.coin = 3599; });
  HoldEvents();
  UIEstate* p = Open();
  FarmKit::ResetCounters();
  Buy(p, E_EstateType::House);
  EXPECT_EQ(Data().houseLv, 0);
  EXPECT_EQ(Data().prestige, 0);
  EXPECT_EQ(Data().coin, 3599);
  EXPECT_EQ(Sounds("coinUnenougth"), 1);
  EXPECT_EQ(FarmKit::counters().lastMsg, "金钱不足!，赶紧赚钱吧！");
}

TEST_F(EstateTest, TheHouseTheCarAndTheFarmerOnTheFarmOpenThePanel) {
  Boot();
  HoldEvents();
  for (const char* name : {"house", "car", "skin"}) {
    SCOPED_TRACE(name);
    engine::GameObject* sprite = engine::GameObject::Find(name);
    ASSERT_NE(sprite, nullptr);
    auto* click = sprite->GetComponent<SpriteClick>();
    ASSERT_NE(click, nullptr);
    click->OnPointerClick({});
    world.Advance(0.7f);
    UIEstate* p = Window<UIEstate>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(Ctrl().dialogNums, 1);
    click->OnPointerClick({});  // ignored while a dialog is open
    EXPECT_EQ(Ctrl().dialogNums, 1);
    p->OnBtnClick(Find(p->transform(), "btnClose"));
    world.Advance(0.7f);
    // The count has to be back at 0 before the next sprite is tried, since a sprite's tap is
    // ignored while a dialog is open.
    EXPECT_EQ(Ctrl().dialogNums, 0);
  }
}

TEST_F(EstateTest, BuyingAnEstateLevelClearsTheBadgeWhenNothingElseIsAffordable) {
  // Exactly the price of the clothes step: buying it leaves 0 coins, so no other step can keep the
  // badge lit.
  Boot([](DataSave& d) { d.coin = 1800; });  // only the clothes step is affordable
  HoldEvents();
  engine::GameObject* dot = Find(engine::GameObject::Find("houseRoot")->transform(), "redDot")->gameObject();
  EXPECT_TRUE(dot->activeSelf());
  UIEstate* p = Open();
  Buy(p, E_EstateType::Clothes);
  EXPECT_EQ(Data().clothesLv, 1);
  EXPECT_FALSE(dot->activeSelf());
}
