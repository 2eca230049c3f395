// The HUD on the real scene: title and task texts, the task reward and the next task, the
// offline-dialog threshold, the last-online record and the random-event trigger.
#include <gtest/gtest.h>

#include <functional>

#include "engine/clock.h"
#include "engine/game_loop.h"
#include "engine/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/farm/ui_seed.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_random_event.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_sign.h"
#include "game/panels/ui_user_personal.h"
#include "game/ui/ui_manager.h"

class UIGameTest : public FarmSceneTest {};

TEST_F(UIGameTest, TaskBarShowsProgressInRedThenTheReachedTargetInGreen) {
  // The task is written into the save before the scene starts, so the HUD already shows it when
  // Boot returns.
  Boot([](DataSave& d) {
    d.taskSeedId = 0;
    d.taskGainValue = 2;
    d.taskTargetValue = 5;
    d.taskRewardValue = 40;
  });
  HoldEvents();
  UIGame* ui = hud();
  EXPECT_EQ(ui->txtTask->text(), "早稻\n<color=red>(2/5)</color>");
  EXPECT_FALSE(ui->isTaskComplete);
  // Changing the data does not touch the text; RefreshTaskInfo rebuilds it. The shown gain is
  // capped at the target, so 7 of 5 reads (5/5).
  Data().taskGainValue = 7;
  ui->RefreshTaskInfo();
  EXPECT_EQ(ui->txtTask->text(), "早稻\n<color=green>(5/5)</color>");
  EXPECT_TRUE(ui->isTaskComplete);
}

TEST_F(UIGameTest, TaskRewardPaysDrawsTheNextTaskAndFliesSixCoins) {
  Boot([](DataSave& d) {
    d.taskSeedId = 0;
    d.taskGainValue = 5;
    d.taskTargetValue = 5;
    d.taskRewardValue = 40;
  });
  HoldEvents();
  const int32_t coins = Data().coin;
  // Clears what was counted during Boot, so the six coins below come from this reward alone.
  FarmKit::ResetCounters();
  hud()->HandleTaskComplete();
  EXPECT_EQ(Data().coin, coins + 40);
  // The next task starts at 0 with a target of at least 4, so it cannot be complete. The second
  // HandleTaskComplete further down relies on this to be refused.
  EXPECT_EQ(Data().taskGainValue, 0);
  EXPECT_GE(Data().taskTargetValue, 4);
  EXPECT_EQ(FarmKit::counters().coinTags, 6);
  EXPECT_FALSE(hud()->isTaskComplete);
  EXPECT_TRUE(hud()->goGainEffect->activeSelf());
  world.Advance(1.1f);
  EXPECT_FALSE(hud()->goGainEffect->activeSelf());
  // An unfinished task pays nothing.
  const int32_t after = Data().coin;
  hud()->HandleTaskComplete();
  EXPECT_EQ(Data().coin, after);
  // The refused attempt still answers with a sound, and it is the last one recorded.
  EXPECT_EQ(FarmKit::counters().sounds.back(), "unClick");
}

TEST_F(UIGameTest, ACashedTaskWithNoSeedToDrawNextHidesTheBarAndPaysOnce) {
  Boot([](DataSave& d) {
    d.taskSeedId = 0;
    d.taskGainValue = 5;
    d.taskTargetValue = 5;
    d.taskRewardValue = 40;
  });
  HoldEvents();
  // Cleared only after Boot, so the scene and the present task load normally and just the draw of
  // the next task comes up empty.
  Config().csvLandLvUp.clear();  // no land row: no seed can be the next task
  const int32_t coins = Data().coin;
  hud()->HandleTaskComplete();
  EXPECT_EQ(Data().coin, coins + 40);
  // A seed id of -1 stands for no task. The second call below must then pay nothing, although the
  // finished task was never replaced by a new one.
  EXPECT_EQ(Data().taskSeedId, -1);
  EXPECT_FALSE(hud()->trsTaskRoot->gameObject()->activeSelf());
  hud()->HandleTaskComplete();
  EXPECT_EQ(Data().coin, coins + 40);
}

TEST_F(UIGameTest, TheLargestCoinCountFitsOnOneLineOfTheCounter) {
  Boot([](DataSave& d) { d.coin = 2147483647; });
  HoldEvents();
  // Gives the counter time to roll up to the full sum before its text is read.
  world.Advance(1);
  engine::Text* money = hud()->txtMoney;
  ASSERT_EQ(money->text(), "2147483647");
  const float width = money->gameObject()->GetComponent<engine::RectTransform>()->rect().width;
  EXPECT_LE(money->preferredWidth(), width);
  // The ten digits have to fit without the font shrinking below 28.
  EXPECT_GE(money->fontSize, 28);
}

TEST_F(UIGameTest, TitleShowsItsNameLevelAndTruncatedProgress) {
  Boot();
  UIGame* ui = hud();
  const auto* t = Config().PreHonourTitle();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ui->txtTitle->text(), t->name);
  // Title ids count from 0 while the HUD counts from 1, so id 0 shows as level 1.
  EXPECT_EQ(ui->txtTitleLv->text(), std::to_string(t->id + 1));
  EXPECT_EQ(ui->txtTitleLvPg->text(), "0%");
}

TEST_F(UIGameTest, OfflineDialogOnlyAfterMoreThanTheIntervalInMinutes) {
  // The interval is needed before any scene is booted, to prepare the save, so it is read from a
  // configuration of its own.
  const int32_t interval = [] {
    ConfigManager c;
    c.Init();
    return c.csvConfig.offlineInterval;
  }();
  // The interval is in minutes here and the elapsed time in seconds, and the limit itself is not
  // enough. With an interval of 5, 300 s opens nothing and 301 s does.
  EXPECT_FALSE(UIGame::IsOfflineDialogDue(int64_t{interval} * 60, interval));
  EXPECT_TRUE(UIGame::IsOfflineDialogDue(int64_t{interval} * 60 + 1, interval));
  EXPECT_FALSE(UIGame::IsOfflineDialogDue(0, interval));

  // Each round boots a new scene, so the services, the saved state and the world of the round
  // before must be dropped first.
  for (int extra : {0, 1}) {
    ForgetServices();
    Forget();
    engine::GameLoop::ResetWorld();
    Boot([interval, extra](DataSave& d) {
      // Clock ticks are finer than seconds; TIMERECORD_UNIT is the number of ticks in one second.
      d.offlineTime = engine::Clock::UtcTicks() - (int64_t{interval} * 60 + extra) * App::TIMERECORD_UNIT;
    });
    // The field stays at -1 when no dialog is due and otherwise holds the seconds spent away.
    EXPECT_EQ(hud()->offlineDialogSeconds, extra ? int64_t{interval} * 60 + 1 : -1) << extra;
  }
}

TEST_F(UIGameTest, LastOnlineTimeIsWrittenAfterOneSecondThenEveryInterval) {
  Boot();
  HoldEvents();
  EXPECT_EQ(Data().offlineTime, -1);
  world.Advance(1.05f);
  const int64_t first = Data().offlineTime;
  EXPECT_NE(first, -1);
  // The same setting that the offline dialog reads as minutes is the number of seconds between two
  // writes here.
  const float interval = static_cast<float>(Config().csvConfig.offlineInterval);
  // The first write came at about 1 s, so the next is due at interval + 1. The checks fall at
  // interval + 0.85 and interval + 1.25.
  world.Advance(interval - 0.2f);
  EXPECT_EQ(Data().offlineTime, first);
  world.Advance(0.4f);
  EXPECT_GT(Data().offlineTime, first);
}

TEST_F(UIGameTest, RandomEventCountdownPausesWhileAPanelIsOpen) {
  Boot();
  // With less than 10 s left, the 30 s below would set off the event if the open panel did not
  // hold the countdown.
  ASSERT_LT(Ctrl().timeRandomEventCur, 10.0f);
  land(0)->OnTap();  // the planting panel opens
  ASSERT_EQ(Ctrl().dialogNums, 1);
  const float held = Ctrl().timeRandomEventCur;
  world.Advance(30);
  EXPECT_FLOAT_EQ(Ctrl().timeRandomEventCur, held);
  EXPECT_FALSE(hud()->isRandomEvent);
  UIManager::Instance->GetWindow<UISeed>(true)->Close();
  // The panel stops counting as a dialog only after it has finished closing, and the countdown
  // goes on from there.
  world.Advance(0.6f);
  ASSERT_EQ(Ctrl().dialogNums, 0);
  world.Advance(held);
  // Empty fields: the rice buyer comes.
  EXPECT_TRUE(UIManager::Instance->IsWindowOpen<UIRandomEvent>());
}

TEST_F(UIGameTest, PanelButtonsOpenTheirPanelsAndTheWipeDeletesTheStoredKeys) {
  // The flag is static and matters while the scene is built. It is cleared right after Boot so
  // that later tests get no debug button.
  GameScene::showDebugButton = true;
  Boot();
  GameScene::showDebugButton = false;
  HoldEvents();
  const DataSave before = Data();
  struct Case {
    const char* button;
    std::function<bool()> open;
  };
  const Case cases[] = {
      {"seedRoot", [] { return UIManager::Instance->IsWindowOpen<UISeedUp>(); }},
      {"landRoot", [] { return UIManager::Instance->IsWindowOpen<UILandUp>(); }},
      {"houseRoot", [] { return UIManager::Instance->IsWindowOpen<UIEstate>(); }},
      {"btnTitleRoot", [] { return UIManager::Instance->IsWindowOpen<UIEstate>(); }},
      {"signRoot", [] { return UIManager::Instance->IsWindowOpen<UISign>(); }},
  };
  for (const Case& c : cases) {
    // OnBtnClick chooses the panel by the name of the object it is given, so these names must
    // match those in the scene.
    hud()->OnBtnClick(engine::GameObject::Find(c.button)->transform());
    world.Advance(0.7f);
    EXPECT_TRUE(c.open()) << c.button;
    EXPECT_EQ(Ctrl().dialogNums, 1) << c.button;
    engine::GameObject* close = nullptr;
    // Only active windows are searched, so the button found belongs to the panel just opened and
    // not to one closed in an earlier round.
    for (engine::Transform* w : UIManager::Instance->transform()->children())
      if (w->gameObject()->activeSelf())
        for (auto* b : w->gameObject()->GetComponentsInChildren<engine::Button>(false))
          if (b->gameObject()->name() == "btnClose") close = b->gameObject();
    ASSERT_NE(close, nullptr) << c.button;
    // Closing through the real button also checks that it is wired up. The panel then needs time
    // to close before the count returns to 0, which the next round starts from.
    close->GetComponent<engine::Button>()->OnPointerClick({});
    world.Advance(0.7f);
    EXPECT_EQ(Ctrl().dialogNums, 0) << c.button;
  }
  // Other names do nothing.
  hud()->OnBtnClick(hud()->transform());
  EXPECT_EQ(Ctrl().dialogNums, 0);
  DataSave now = Data();
  now.offlineTime = before.offlineTime;  // the last-online time was written meanwhile
  EXPECT_EQ(now, before) << "opening and closing panels changes nothing";
  const DataSave beforeWipe = Data();
  ASSERT_TRUE(engine::Prefs::HasKey("GAMEDataSave"));
  engine::GameObject* wipe = engine::GameObject::Find("Canvas/HUD/btnInitData");
  ASSERT_NE(wipe, nullptr);
  hud()->OnBtnClick(wipe->transform());
  // The wipe removes the stored key but leaves the data in memory alone, which the next check
  // confirms.
  EXPECT_FALSE(engine::Prefs::HasKey("GAMEDataSave"));
  EXPECT_EQ(Data(), beforeWipe);  // the game in memory goes on and stores itself again
  // Longer than one interval of the last-online record, so at least one write falls within it and
  // the key returns.
  world.Advance(static_cast<float>(Config().csvConfig.offlineInterval) + 1.5f);
  EXPECT_TRUE(engine::Prefs::HasKey("GAMEDataSave"));
}

TEST_F(UIGameTest, TheAvatarOpensThePersonalPage) {
  Boot();
  HoldEvents();
  engine::GameObject* avatar = engine::GameObject::Find("headerMask");
  ASSERT_NE(avatar, nullptr);
  hud()->OnBtnClick(avatar->transform());
  world.Advance(1.0f);
  EXPECT_TRUE(UIManager::Instance->IsWindowOpen<UIUserPersonal>());
}
