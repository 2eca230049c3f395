// A sign-in is one store write: a process killed between taking the day and paying its coins (the
// batch step) restarts with neither, on the real SQLite store; without the kill both are stored.
// The farm runs in a child process that kills itself at that step.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "engine/ui/button.h"
#include "game/core/save_manager.h"
#include "game/panels/reward_panel_fixture.h"
#include "game/panels/ui_sign.h"
#include "game/panels/ui_sign_item.h"
#include "support/temp_folder.h"

namespace {
DataSave Stored(const std::filesystem::path& folder) {
  DataSave record;
  record.coin = -1;
  auto store = engine::SqlitePrefStore::Open(folder);
  if (!store) return record;
  if (auto text = store->GetString("GAMEDataSave")) record_json::Read(*text, record);
  return record;
}
}  // namespace

class RewardKillTest : public RewardPanelTest {
 protected:
  // Signs day one in a child on the SQLite store; with `killInside` the child dies at the batch step.
  int SignInChild(const std::filesystem::path& folder, bool killInside) {
    const pid_t child = fork();
    if (child == 0) {
      engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
      auto store = engine::SqlitePrefStore::Open(folder);
      if (!store) _exit(2);
      engine::Prefs::Install(std::move(store));
      Boot([](DataSave& d) { d = DataSave(); });
      HoldEvents();
      hud()->OnBtnClick(engine::GameObject::Find("signRoot")->transform());
      world.Advance(0.6f);
      UISign* sign = OpenWindow<UISign>();
      if (!sign) _exit(3);
      if (killInside) App::DataManager().SetBatchStepHook([](std::string_view) { kill(getpid(), SIGKILL); });
      // The tap as the player makes it: the row's click, wired to its calendar.
      sign->Item(0)->GetComponent<engine::Button>()->OnPointerClick({});
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }
};

TEST_F(RewardKillTest, AKillBetweenTheDayAndItsCoinsKeepsNeither) {
  const std::filesystem::path folder = MakeTempFolder("paddy-sign-kill");
  ASSERT_FALSE(folder.empty());
  const DataSave fresh;
  int status = SignInChild(folder, true);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  DataSave after = Stored(folder);
  EXPECT_EQ(after.signDayRecord, 0) << "the day must not be kept without its coins";
  EXPECT_EQ(after.lastSignTime, -1);
  EXPECT_EQ(after.coin, fresh.coin);

  status = SignInChild(folder, false);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  after = Stored(folder);
  EXPECT_EQ(after.signDayRecord, 1);
  EXPECT_NE(after.lastSignTime, -1);
  EXPECT_EQ(after.coin, fresh.coin + 200);
  std::filesystem::remove_all(folder);
}
