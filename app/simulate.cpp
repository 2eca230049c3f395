#include "app/simulate.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/driver.h"
#include "app/farm_commands.h"
#include "app/game_boot.h"
#include "app/script_line.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/open_url.h"
#include "engine/tween.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/core/red_dot_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/farm/game.h"
#include "game/farm/land_item.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_estate_item.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_land_up_item.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_seed_up_item.h"
#include "game/scenes/game_scene.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {

constexpr double kStepSeconds = 1.0;  // the player looks at the farm once a second
constexpr double kFps = 10;           // frames of 0.1 s: tweens and flights still play out
constexpr double kShopEverySeconds = 60;  // the player looks through the upgrade panels once a minute

const std::vector<SimStrategy>& Strategies() {
  static const std::vector<SimStrategy> strategies = {
      {"checkin", {{8 * 60, 300}, {12 * 60 + 30, 300}, {18 * 60, 300}, {22 * 60, 300}}},
      {"hour", {{7 * 60 + 30, 1200}, {12 * 60, 1200}, {20 * 60 + 30, 1200}}},
  };
  return strategies;
}

int64_t ProcessRssKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int CountObjects(engine::Transform* t) {
  int n = 1;
  for (engine::Transform* child : t->children()) n += CountObjects(child);
  return n;
}

int LiveObjects() {
  int n = 0;
  for (engine::GameObject* root : engine::GameObject::RootObjects()) n += CountObjects(root->transform());
  return n;
}

// UTC ticks of the local midnight that begins the day of `utcTicks`.
int64_t LocalMidnightUtc(int64_t utcTicks) {
  const int64_t offset = engine::Clock::UtcToLocalTicks(utcTicks) - utcTicks;
  const int64_t local = utcTicks + offset;
  return local - local % engine::Clock::kTicksPerDay - offset;
}

// Closes the game as a phone would kill it after a pause: every scene object and service goes, the
// store stays.
void CloseGame() {
  engine::Application::Pause(true);
  engine::Application::Quit();
  engine::GameLoop::ResetWorld();
  engine::Application::Reset();
  KivEvents::GlobalEvent::RemoveAll();
  DataManager::Destroy();
  ConfigManager::Destroy();
  GameCtrl::Destroy();
  RedDotCtrl::Destroy();
  App::isInit = false;
  App::adType = E_ADType::None;
}

// The player: taps what a simple, greedy player would, through the same taps as a script.
class SimPlayer {
 public:
  SimPlayer() : mDriver(mOut) {}

  void Advance(double seconds) { mDriver.Advance(seconds, kFps); }

  // One look at the farm: answer what is open, then harvest, plant, cash in and spend.
  void Act() {
    if (AnswerWindows()) return;
    Game* game = FarmGame();
    if (!game) return;
    for (int i = 0; i < DataSave::kLandCount; ++i) {
      UILandItem* plot = game->Land(i);
      if (!plot || plot->landLv() < 0) continue;
      if (plot->mSeedState == E_SeedState::Gain) Tap(LandPath(i));
    }
    for (int i = 0; i < DataSave::kLandCount; ++i) {
      UILandItem* plot = game->Land(i);
      if (!plot || plot->landLv() < 0 || plot->mSeedState != E_SeedState::None) continue;
      if (Plant(i)) return;  // the next look goes on once the panel has closed
    }
    if (App::RedDotCtrl().IsTaskComplete()) Tap("taskRoot");
    if (!mSignTried && SignIn()) return;
    if (!mSpedUp && SpeedUp(*game)) return;
    if (Unlock(*game)) return;
    mSinceShopping += kStepSeconds;
    if (mSinceShopping >= kShopEverySeconds) {
      mSinceShopping = 0;
      BuyCheapestUpgrade();
    }
  }

 private:
  static Game* FarmGame() {
    engine::GameObject* farm = engine::GameObject::Find("Farm");
    return farm ? farm->GetComponent<Game>() : nullptr;
  }
  static std::string LandPath(int i) { return "Farm/Lands/land" + std::to_string(i); }

  bool Tap(const std::string& target) {
    mOut.str("");
    mDriver.RunLine(CommandLine::Split("tap " + target, 0));
    return mOut.str().rfind("hit", 0) == 0;
  }

  bool IsActive(const std::string& target) {
    std::string why;
    engine::GameObject* go = FindTarget(target, why);
    return go && go->activeInHierarchy();
  }

  // A window is open: take what it offers, else close it.
  bool AnswerWindows() {
    if (FarmKit::OpenWindowNames().empty() && App::GameCtrl().dialogNums <= 0) return false;
    for (const char* choice : {"btnAd", "btnMoney", "btnGet", "btnClose"})
      if (IsActive(choice) && Tap(choice)) return true;
    return true;  // opening or closing: look again next second
  }

  // Plants the best seed the plot allows, buying a better one first when the coins allow it: the
  // planting panel lists the seeds in order, locked ones with their price.
  bool Plant(int land) {
    if (!Tap(LandPath(land))) return false;
    mDriver.Advance(0.6, kFps);  // the panel's open animation holds taps for half a second
    const DataSave& data = App::DataManager().Data();
    const ConfigManager& config = App::ConfigManager();
    const auto* landInfo = config.GetTargetLandUpInfoByLv(data.landUpLv[land]);
    const int limit = std::min(landInfo ? landInfo->seedLimit : 0, DataSave::kSeedCount - 1);
    for (int seed = limit; seed >= 0; --seed) {
      const auto* base = config.GetSeedBaseById(seed);
      if (data.seedUpLv[seed] < 0 && base && data.coin >= base->unLockPrice) {
        Tap("seedItem#" + std::to_string(seed));  // buys it
        mDriver.Advance(0.2, kFps);
      }
    }
    for (int seed = DataSave::kSeedCount - 1; seed >= 0 && data.landSeedLv[land] < 0; --seed)
      if (data.seedUpLv[seed] >= 0) Tap("seedItem#" + std::to_string(seed));
    mDriver.Advance(0.6, kFps);
    if (IsActive("btnClose")) Tap("btnClose");
    return true;
  }

  // The buyable rows of the panel a HUD button opens: the row's button and its price.
  template <class Panel, class Item>
  std::vector<std::pair<engine::GameObject*, int32_t>> OpenAndReadRows(const char* button) {
    std::vector<std::pair<engine::GameObject*, int32_t>> rows;
    if (!Tap(button)) return rows;
    mDriver.Advance(0.6, kFps);
    Panel* panel = UIManager::FindMade<Panel>();
    if (!panel || !panel->trsContent) return rows;
    for (engine::Transform* child : panel->trsContent->children()) {
      auto* item = child->GetComponent<Item>();
      if (item && !item->isMaxLv && item->goBtnUp && item->goBtnUp->activeInHierarchy())
        rows.emplace_back(item->goBtnUp, item->upNeedMoney);
    }
    return rows;
  }

  void CloseWindow() {
    if (IsActive("btnClose")) Tap("btnClose");
    mDriver.Advance(0.6, kFps);
  }

  // Buys the cheapest step the coins allow among seed levels, land levels and the estate.
  void BuyCheapestUpgrade() {
    struct Offer {
      const char* button;
      int index;
      int32_t price;
    };
    std::optional<Offer> best;
    const auto consider = [&](const char* button, const std::vector<std::pair<engine::GameObject*, int32_t>>& rows) {
      for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].second <= App::DataManager().Data().coin && (!best || rows[i].second < best->price))
          best = Offer{button, static_cast<int>(i), rows[i].second};
      CloseWindow();
    };
    consider("seedRoot", OpenAndReadRows<UISeedUp, UISeedUpItem>("seedRoot"));
    consider("landRoot", OpenAndReadRows<UILandUp, UILandUpItem>("landRoot"));
    consider("houseRoot", OpenAndReadRows<UIEstate, UIEstateItem>("houseRoot"));
    if (!best) return;
    std::vector<std::pair<engine::GameObject*, int32_t>> rows;
    if (best->button == std::string("seedRoot")) rows = OpenAndReadRows<UISeedUp, UISeedUpItem>("seedRoot");
    if (best->button == std::string("landRoot")) rows = OpenAndReadRows<UILandUp, UILandUpItem>("landRoot");
    if (best->button == std::string("houseRoot")) rows = OpenAndReadRows<UIEstate, UIEstateItem>("houseRoot");
    if (static_cast<size_t>(best->index) < rows.size()) TapObject(rows[best->index].first);
    mDriver.Advance(0.6, kFps);
    CloseWindow();
  }

  // Takes today's sign-in: the calendar's next day is the row after the days already taken.
  bool SignIn() {
    const DataSave& data = App::DataManager().Data();
    // The calendar has seven days; its badge stays lit after the last one.
    if (data.signDayRecord >= 7 || !App::DataManager().IsCanSign(data.signDayRecord)) return false;
    mSignTried = true;
    if (!Tap("signRoot")) return false;
    mDriver.Advance(0.6, kFps);
    Tap("UISignItem#" + std::to_string(data.signDayRecord));
    mDriver.Advance(1.0, kFps);
    CloseWindow();
    return true;
  }

  // Once a visit, while something grows: the free speed-up.
  bool SpeedUp(Game& game) {
    bool growing = false;
    for (int i = 0; i < DataSave::kLandCount; ++i)
      if (UILandItem* plot = game.Land(i); plot && plot->mSeedState == E_SeedState::Growthing) growing = true;
    if (!growing || !Tap("btn_adGain")) return false;
    mSpedUp = true;
    mDriver.Advance(0.6, kFps);
    if (IsActive("btnAd")) Tap("btnAd");
    mDriver.Advance(0.6, kFps);
    return true;
  }

  // Unlocks the next locked plot when the coins allow it.
  bool Unlock(Game& game) {
    const DataSave& data = App::DataManager().Data();
    if (data.coin < App::ConfigManager().csvConfig.landUnlockCoin) return false;
    for (int i = 0; i < DataSave::kLandCount; ++i) {
      UILandItem* plot = game.Land(i);
      if (!plot || plot->landLv() >= 0) continue;
      if (!Tap(LandPath(i))) return false;
      mDriver.Advance(0.6, kFps);
      if (IsActive("btnMoney")) Tap("btnMoney");
      return true;
    }
    return false;
  }

  double mSinceShopping = 0;
  bool mSpedUp = false;
  bool mSignTried = false;
  std::ostringstream mOut;  // what the taps answer; read after each one
  Driver mDriver;
};

void PrintDay(int day, const SimStrategy& strategy) {
  const DataSave& data = App::DataManager().Data();
  const auto* title = App::ConfigManager().PreHonourTitle();
  std::printf("day %d strategy %s coins %d estate %d prestige %d title %s objects %d tweens %d rss_kb %lld\n", day,
              strategy.name.c_str(), data.coin, data.estate, data.prestige, title ? title->name.c_str() : "-",
              LiveObjects(), engine::Tweens::ActiveCount(), static_cast<long long>(ProcessRssKb()));
  std::fflush(stdout);
}

}  // namespace

const SimStrategy* FindSimStrategy(const std::string& name) {
  for (const SimStrategy& s : Strategies())
    if (s.name == name) return &s;
  return nullptr;
}

std::string SimStrategyNames() {
  std::string names;
  for (const SimStrategy& s : Strategies()) names += (names.empty() ? "" : ", ") + s.name;
  return names;
}

int RunSimulation(const Options& options) {
  const SimStrategy* strategy = FindSimStrategy(options.strategy);
  if (!strategy) {
    std::cerr << "paddy: no strategy \"" << options.strategy << "\" (known: " << SimStrategyNames() << ")" << std::endl;
    return 2;
  }
  if (!options.debug) engine::Log::SetMinLevel(engine::LogLevel::Error);
  if (const StoreSetup setup = InstallPrefStore(options); !setup.ok) {
    std::cerr << "paddy: " << setup.message << std::endl;
    return 1;
  }
  engine::Clock::UseVirtual(options.clockTicks ? *options.clockTicks : engine::Clock::UtcTicks());
  SeedRandom(options);
  engine::Screen::width = options.width;
  engine::Screen::height = options.height;
  engine::OpenUrl::SetHandler([](const std::string&) { return true; });

  const int64_t firstMidnight = LocalMidnightUtc(engine::Clock::UtcTicks());
  for (int day = 1; day <= options.simulateDays; ++day) {
    const int64_t midnight = firstMidnight + (day - 1) * engine::Clock::kTicksPerDay;
    for (size_t v = 0; v < strategy->visits.size(); ++v) {
      const SimStrategy::Visit& visit = strategy->visits[v];
      engine::Clock::SetVirtual(midnight + int64_t{visit.startMinute} * 60 * engine::Clock::kTicksPerSecond);
      if (!BootGame()) {
        std::cerr << "paddy: the farm did not come up on day " << day << std::endl;
        return 1;
      }
      SimPlayer player;
      for (double t = 0; t < visit.lengthSeconds; t += kStepSeconds) {
        player.Advance(kStepSeconds);
        player.Act();
      }
      if (v + 1 == strategy->visits.size()) {
        // Counted once flights, tips and pop-ups of the last taps have played out.
        player.Advance(5);
        PrintDay(day, *strategy);
      }
      CloseGame();
    }
  }
  return 0;
}

}  // namespace app
