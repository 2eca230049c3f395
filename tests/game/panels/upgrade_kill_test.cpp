// A purchase is one store write: a process killed between two operations of a purchase (the batch
// step) restarts with none of it, on the real SQLite store: the upgrade panels, a new seed in the
// planting panel, the plot unlock and the task reward. Each case runs the farm in a child that kills
// itself there.
#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "engine/ui/button.h"
#include "game/core/save_manager.h"
#include "game/farm/ui_seed.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_estate_item.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_land_up_item.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_seed_up_item.h"
#include "game/panels/ui_unlock_land.h"
#include "upgrade_panel_fixture.h"

namespace {
DataSave Rich() {
  DataSave d;
  d.coin = 2'000'000;
  return d;
}

DataSave Stored(const std::filesystem::path& folder) {
  DataSave record;
  record.coin = -1;
  auto store = engine::SqlitePrefStore::Open(folder);
  if (!store) return record;
  if (auto text = store->GetString("GAMEDataSave")) record_json::Read(*text, record);
  return record;
}
}  // namespace

class UpgradeKillTest : public UpgradePanelTest {
 public:
  // What the cases' actions reach.
  using UpgradePanelTest::TapHud;
  void Advance(float seconds) { world.Advance(seconds); }
  void Frame() { world.Frame(); }

 protected:
  struct Case {
    const char* name;
    std::function<void(UpgradeKillTest&)> act;  // opens what it needs and taps as the player
    std::function<bool(const DataSave&)> done;   // the whole action is in the record
  };

  static void Tap(engine::Transform* button) {
    if (!button) _exit(3);
    button->GetComponent<engine::Button>()->OnPointerClick({});
  }

  // Runs the farm on the SQLite store in a child; with `killInside` the child dies at the batch step
  // of the action. Returns the child's wait status.
  int RunAction(const Case& c, const std::filesystem::path& folder, bool killInside) {
    const pid_t child = fork();
    if (child == 0) {
      engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
      auto store = engine::SqlitePrefStore::Open(folder);
      if (!store) _exit(2);
      engine::Prefs::Install(std::move(store));
      Boot([](DataSave& d) { d = Rich(); });
      HoldEvents();
      if (killInside) App::DataManager().SetBatchStepHook([](std::string_view) { kill(getpid(), SIGKILL); });
      c.act(*this);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }
};

TEST_F(UpgradeKillTest, AKillInsideAPurchaseKeepsNoneOfIt) {
  const Case cases[] = {
      {"seed level",
       [](UpgradeKillTest& t) {
         t.TapHud("seedRoot");
         Tap(Find(Window<UISeedUp>()->trsContent->GetChild(0), "btnUp"));
       },
       [](const DataSave& d) { return d.seedUpLv[0] == 1; }},
      {"plot level",
       [](UpgradeKillTest& t) {
         t.TapHud("landRoot");
         Tap(Find(Window<UILandUp>()->trsContent->GetChild(1), "btnUp"));
       },
       [](const DataSave& d) { return d.landUpLv[1] == 1; }},
      {"house level",
       [](UpgradeKillTest& t) {
         t.TapHud("houseRoot");
         Tap(Find(Window<UIEstate>()->trsContent->GetChild(0), "btnUp"));
       },
       [](const DataSave& d) { return d.houseLv == 1 && d.prestige == 10; }},
      {"new seed in the planting panel",
       [](UpgradeKillTest& t) {
         land(0)->OnTap();
         t.Advance(0.7f);
         Tap(Find(Window<UISeed>()->trsSeedContent->GetChild(1), "seedItem"));
       },
       [](const DataSave& d) { return d.seedUpLv[1] == 0; }},
      {"plot unlock",
       [](UpgradeKillTest& t) {
         land(3)->OnTap();
         t.Advance(0.1f);
         Tap(Find(Window<UIUnlockLand>()->transform(), "btnMoney"));
         t.Advance(0.8f);
       },
       [](const DataSave& d) { return d.landUpLv[3] == 0; }},
      {"task reward",
       [](UpgradeKillTest& t) {
         DataSave& d = App::DataManager().Data();
         d.taskSeedId = 0;
         d.taskTargetValue = 3;
         d.taskGainValue = 3;
         d.taskRewardValue = 70;
         App::DataManager().Save();
         hud()->RefreshTaskInfo();
         t.Frame();
         hud()->OnBtnClick(engine::GameObject::Find("taskRoot")->transform());
       },
       [](const DataSave& d) { return d.taskGainValue == 0; }},
  };
  const DataSave before = Rich();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = MakeTempFolder("paddy-upgrade-kill");
    ASSERT_FALSE(folder.empty());
    int status = RunAction(c, folder, true);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    DataSave after = Stored(folder);
    EXPECT_EQ(after.coin, before.coin) << "no coins moved";
    EXPECT_FALSE(c.done(after)) << "nothing of the action is stored";
    EXPECT_EQ(after.prestige, before.prestige);

    // Without the kill the same action is stored whole.
    status = RunAction(c, folder, false);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    after = Stored(folder);
    EXPECT_NE(after.coin, before.coin);
    EXPECT_TRUE(c.done(after));
    std::filesystem::remove_all(folder);
  }
}
