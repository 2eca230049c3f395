// A purchase is one store write: a process killed between the level and the payment of a purchase
// (the panels' batch step) restarts with neither, on the real SQLite store. Each case runs the farm
// in a child process that kills itself at that step.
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
#include "game/panels/ui_estate.h"
#include "game/panels/ui_estate_item.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_land_up_item.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_seed_up_item.h"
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
 protected:
  struct Case {
    const char* name;
    const char* hudButton;
    std::function<engine::Transform*()> button;  // the row's "btnUp" in the open panel
  };

  // Runs the farm on the SQLite store in a child; with `killInside` the child dies at the batch step
  // of the purchase. Returns the child's wait status.
  int Purchase(const Case& c, const std::filesystem::path& folder, bool killInside) {
    const pid_t child = fork();
    if (child == 0) {
      engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
      auto store = engine::SqlitePrefStore::Open(folder);
      if (!store) _exit(2);
      engine::Prefs::Install(std::move(store));
      Boot([](DataSave& d) { d = Rich(); });
      HoldEvents();
      TapHud(c.hudButton);
      if (killInside) App::DataManager().SetBatchStepHook([](std::string_view) { kill(getpid(), SIGKILL); });
      engine::Transform* button = c.button();
      if (!button) _exit(3);
      // The tap as the player makes it: the button's click, wired to its panel.
      button->GetComponent<engine::Button>()->OnPointerClick({});
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }
};

TEST_F(UpgradeKillTest, AKillBetweenTheLevelAndThePaymentKeepsNeither) {
  const Case cases[] = {
      {"seed", "seedRoot",
       [] { return Find(Window<UISeedUp>()->trsContent->GetChild(0), "btnUp"); }},
      {"land", "landRoot",
       [] { return Find(Window<UILandUp>()->trsContent->GetChild(1), "btnUp"); }},
      {"estate", "houseRoot",
       [] { return Find(Window<UIEstate>()->trsContent->GetChild(0), "btnUp"); }},
  };
  const DataSave before = Rich();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = MakeTempFolder("paddy-upgrade-kill");
    ASSERT_FALSE(folder.empty());
    int status = Purchase(c, folder, true);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    DataSave after = Stored(folder);
    EXPECT_EQ(after.coin, before.coin);
    EXPECT_EQ(after.seedUpLv, before.seedUpLv);
    EXPECT_EQ(after.landUpLv, before.landUpLv);
    EXPECT_EQ(after.houseLv, before.houseLv);
    EXPECT_EQ(after.prestige, before.prestige);

    // Without the kill the same purchase is stored whole.
    status = Purchase(c, folder, false);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    after = Stored(folder);
    EXPECT_LT(after.coin, before.coin);
    const bool levelRaised = after.seedUpLv[0] == 1 || after.landUpLv[1] == 1 || after.houseLv == 1;
    EXPECT_TRUE(levelRaised);
    EXPECT_EQ(after.prestige, std::string(c.name) == "estate" ? 10 : 0);
    std::filesystem::remove_all(folder);
  }
}
