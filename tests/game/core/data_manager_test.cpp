/*
 * Drives DataManager on a virtual clock and checks the record in memory, the events sent and the
 * text saved under "GAMEDataSave". CoinDirty and LandSeedDirty change the record, call the
 * listeners and then save, so a listener sees the new value while the store still holds the old
 * text. A counting store tells how many saves an operation made, and a probe on the event bus
 * keeps what listeners saw. Restart() plays closing and reopening the game, which shows what
 * survives in the store. The last tests cover SaveBatch, which holds saves back until its
 * outermost scope ends.
 */
#include "game/core/data_manager.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "game/core/save_manager.h"
#include "game/events/global_event.h"

using engine::Clock;
using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

namespace {
// A second is 10'000'000 ticks, so the 300 s used below come to 3'000'000'000.
constexpr int64_t kSecond = Clock::kTicksPerSecond;

// The text must be a valid ISO time, because the parse result is dereferenced at once.
int64_t Utc(const char* iso) { return *Clock::ParseIsoUtcTicks(iso); }

// Counts the saves that reach the store.
class CountingStore : public engine::MemoryPrefStore {
 public:
  // Only the record's own key counts, so writing the copy under "GAMEDataSave.unreadable" does not
  // change the number. The value still goes to the base class, or a restart would find nothing to
  // load.
  void SetString(const std::string& key, const std::string& value) override {
    if (key == "GAMEDataSave") ++saves;
    MemoryPrefStore::SetString(key, value);
  }
  int saves = 0;
};

// Records what listeners of the bus see when they are called.
struct Probe {
  explicit Probe(DataManager& data) : data(data) {}
  // Bound to one manager for the probe's whole life, so a probe must not be used after Restart(),
  // which destroys that manager.
  DataManager& data;
  std::vector<std::string> calls;
  std::vector<DataSave> seen;
  std::vector<std::string> stored;  // the stored text at the moment of the call

  // The three lists grow together, so the same index in each belongs to the same call. The record
  // is copied, because later changes would otherwise show up in what an earlier listener saw.
  void Note(const char* name) {
    calls.emplace_back(name);
    seen.push_back(data.Data());
    stored.push_back(engine::Prefs::GetString("GAMEDataSave"));
  }
  void OnCoinDirty() { Note("CoinDirty"); }
  void OnRedDotCoinDirty() { Note("RedDot_CoinDirty"); }
  void OnLandSeedDirty() { Note("LandSeedDirty"); }
  void OnTaskPgRefresh() { Note("TaskPgRefresh"); }

  void ListenAll() {
    GlobalEvent::Addlistener(UIEvenets::CoinDirty, this, &Probe::OnCoinDirty);
    GlobalEvent::Addlistener(UIEvenets::RedDot_CoinDirty, this, &Probe::OnRedDotCoinDirty);
    GlobalEvent::Addlistener(UIEvenets::LandSeedDirty, this, &Probe::OnLandSeedDirty);
    GlobalEvent::Addlistener(UIEvenets::TaskPgRefresh, this, &Probe::OnTaskPgRefresh);
  }
};

class DataManagerTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone;  // sign-in days turn over at local midnight
  void SetUp() override {
    GlobalEvent::RemoveAll();
    // Virtual time stands still until a test moves it, which is why stamps can be compared to the
    // exact tick.
    Clock::UseVirtual(Utc("2026-12-22T08:00:00Z"));  // 16:00 in Shanghai
    auto counting = std::make_unique<CountingStore>();
    // The plain pointer is taken before the move hands ownership to Prefs; it stays usable while
    // that store is installed. The store has to be installed before Restart(), since Init loads
    // from it.
    store = counting.get();
    engine::Prefs::Install(std::move(counting));
    data = &Restart();
  }
  void TearDown() override {
    // The bus holds listeners by address, and the probes and throwers ended with the test body, so
    // they are dropped before anything else can send an event.
    GlobalEvent::RemoveAll();
    Clock::UseReal();
    DataManager::Destroy();
  }

  // A new start of the game: a fresh store reads what the last one saved. References to the
  // previous one are gone after this.
  static DataManager& Restart() {
    // Destroying the old instance is what makes this a real restart: isSigned, isUnlockDog and
    // isLandSeedEmpty have to be worked out again from the stored record. A test that goes on
    // using `data` must assign the result to it, as SetUp does.
    DataManager::Destroy();
    DataManager::Instance().Init();
    return DataManager::Instance();
  }
  std::string Stored() const { return engine::Prefs::GetString("GAMEDataSave"); }
  // Writes the record with the game's own serializer, so text equality with Stored() covers the
  // whole record at once.
  std::string InMemory() { return SaveManager::Instance().SaveAsJson(data->Data()); }

  engine::ScopedMemoryPrefs prefs;
  engine::LogCapture log;
  CountingStore* store = nullptr;
  DataManager* data = nullptr;
};
}  // namespace

TEST_F(DataManagerTest, FreshStartHasTheDefaults) {
  EXPECT_TRUE(log.Contains("LOAD JSON:GAMEDataSave:"));
  const DataSave& d = data->Data();
  EXPECT_EQ(d, DataSave{});
  // The numbers are spelled out because the comparison with DataSave{} would hold whatever the
  // defaults were.
  EXPECT_EQ(d.coin, 500);
  EXPECT_EQ(d.estate, 500);
  EXPECT_EQ(data->GetUnlockSeed(), std::vector<int32_t>{0});
  EXPECT_EQ(d.landUpLv, (std::array<int32_t, 6>{0, 0, 0, -1, -1, -1}));
  EXPECT_EQ(d.landSeedLv, (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(d.lastSignTime, -1);
  EXPECT_EQ(d.offlineTime, -1);
  EXPECT_EQ(d.taskSeedId, -1);
  EXPECT_FALSE(data->isSigned);
  EXPECT_FALSE(data->isUnlockDog);
  EXPECT_TRUE(data->isLandSeedEmpty);
  EXPECT_TRUE(data->IsCanSign(0));
  EXPECT_EQ(store->saves, 0);  // loading writes nothing
}

TEST_F(DataManagerTest, CoinDirtyClampsAtZeroAndOnlyGainsRaiseEstate) {
  struct Case {
    int32_t start, offset, coin, estate;
  };
  // A loss larger than the purse stops at 0 and leaves the estate alone. In the last row the coins
  // stop at the 32-bit maximum after 5 of the 100, yet the estate grows by the full 100, from 500
  // to 600.
  const Case cases[] = {
      {500, -600, 0, 500}, {500, 120, 620, 620}, {500, -500, 0, 500}, {500, 0, 500, 500},
      {std::numeric_limits<int32_t>::max() - 5, 100, std::numeric_limits<int32_t>::max(), 600},
  };
  for (const Case& c : cases) {
    data->Data().coin = c.start;
    data->Data().estate = 500;
    data->CoinDirty(c.offset);
    EXPECT_EQ(data->Data().coin, c.coin) << c.start << " " << c.offset;
    EXPECT_EQ(data->Data().estate, c.estate) << c.start << " " << c.offset;
    EXPECT_EQ(Stored(), InMemory());
  }
}

TEST_F(DataManagerTest, CoinDirtyStepsRunInOrder) {
  Probe probe(*data);
  probe.ListenAll();
  std::vector<int32_t> tipCoinSeen;
  data->SetCoinTipShower([&](int32_t offset) {
    EXPECT_EQ(offset, 120);
    tipCoinSeen.push_back(data->Data().coin);
  });
  const std::string before = Stored();
  data->CoinDirty(120);

  EXPECT_EQ(tipCoinSeen, std::vector<int32_t>{500});  // the tip comes first, before the change
  ASSERT_EQ(probe.calls, (std::vector<std::string>{"CoinDirty", "RedDot_CoinDirty"}));
  for (const DataSave& seen : probe.seen) {
    EXPECT_EQ(seen.coin, 620);    // listeners see the new coins
    // The estate is raised between the events and the save: listeners still read 500, while the
    // stored text checked at the end equals memory.
    EXPECT_EQ(seen.estate, 500);  // but the estate of before the gain
  }
  EXPECT_EQ(probe.stored, (std::vector<std::string>{before, before}));  // the save comes last
  // Two events go out, but the operation saves only once.
  EXPECT_EQ(store->saves, 1);
  EXPECT_EQ(Stored(), InMemory());
}

// A listener that throws ends the dispatch, but the change is finished and saved before the
// exception reaches the caller: memory and storage stay equal.
struct Thrower {
  void Throw() { throw std::runtime_error("listener failed"); }
};

TEST_F(DataManagerTest, AThrowingListenerStillLeavesTheChangeSaved) {
  struct Case {
    const char* event;
    std::function<void(DataManager&)> operation;
    std::function<void(const DataSave&)> check;
  };
  // The first case throws from the first of CoinDirty's two events, so an estate of 620 proves
  // that the step after the dispatch still ran. The second throws from the later event.
  const Case cases[] = {
      {UIEvenets::CoinDirty, [](DataManager& d) { d.CoinDirty(120); },
       [](const DataSave& s) {
         EXPECT_EQ(s.coin, 620);
         EXPECT_EQ(s.estate, 620);
       }},
      {UIEvenets::RedDot_CoinDirty, [](DataManager& d) { d.CoinDirty(30); },
       [](const DataSave& s) { EXPECT_EQ(s.coin, 530); }},
      {UIEvenets::LandSeedDirty, [](DataManager& d) { d.LandSeedDirty(2, 1); },
       [](const DataSave& s) { EXPECT_EQ(s.landSeedLv[2], 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    GlobalEvent::RemoveAll();
    data = &Restart();
    // Restart() loads what the previous case saved, such as 620 coins, so the record is set back
    // to its defaults before the next one.
    data->Data() = DataSave{};
    Thrower thrower;
    GlobalEvent::Addlistener(c.event, &thrower, &Thrower::Throw);
    store->saves = 0;
    EXPECT_THROW(c.operation(*data), std::runtime_error);
    EXPECT_EQ(store->saves, 1);
    c.check(data->Data());
    EXPECT_EQ(Stored(), InMemory());
  }
}

TEST_F(DataManagerTest, SeedTimeIsWholeSecondsLeft) {
  const int64_t now = Clock::UtcTicks();
  struct Case {
    int64_t stamp, seconds;
  };
  // The difference is cut down to whole seconds, so less than one second left already reads as 0,
  // and past moments read as 0 instead of a negative number. The stamp -1 is the exception and
  // comes back as -1.
  const Case cases[] = {
      {now + 10 * kSecond + 9 * kSecond / 10, 10},  // 10.9 s ahead
      {now - kSecond / 2, 0},                        // half a second past
      {now, 0},
      {now + 1, 0},
      {0, 0},  // a land never planted
      {-1, -1},
      {now + 3000 * kSecond, 3000},
  };
  for (const Case& c : cases) {
    data->Data().landSeedTimeRecord[1] = c.stamp;
    EXPECT_EQ(data->GetSeedTimeByLandId(1), c.seconds) << c.stamp - now;
  }
}

TEST_F(DataManagerTest, SeedTimeDirtyStoresTheRipeMomentIn64Bits) {
  const int64_t now = Clock::UtcTicks();
  data->SeedTimeDirty(3, 300);
  EXPECT_EQ(data->Data().landSeedTimeRecord[3], now + 3'000'000'000LL);
  // Searching for the digits shows that the stamp is written out in full, with no rounding and no
  // exponent.
  EXPECT_NE(Stored().find(std::to_string(now + 3'000'000'000LL)), std::string::npos);
  // The argument, 2'592'000 seconds, still fits 32 bits; its product with the ticks per second
  // does not, so the multiplication itself has to be done in 64 bits.
  data->SeedTimeDirty(4, 86'400 * 30);  // a month: far beyond 32 bits of ticks
  EXPECT_EQ(data->Data().landSeedTimeRecord[4], now + 25'920'000'000'000LL);
  data->SeedTimeDirty(3, -1);  // harvested: one second ago
  EXPECT_EQ(data->Data().landSeedTimeRecord[3], now - kSecond);
  EXPECT_EQ(data->GetSeedTimeByLandId(3), 0);
  EXPECT_EQ(store->saves, 3);

  // The store holds the ripe moment and not the time left, so time spent closed counts without any
  // catching up: 2'592'000 s become 2'591'990.
  Clock::AdvanceVirtual(10 * kSecond);
  EXPECT_EQ(Restart().GetSeedTimeByLandId(4), 86'400 * 30 - 10);  // growth goes on while closed
}

TEST_F(DataManagerTest, SignInHoldsUntilTheNextLocalDayAndARestart) {
  Clock::SetVirtual(Utc("2026-12-22T15:30:00Z"));  // 23:30 on the 22nd in Shanghai
  data = &Restart();
  ASSERT_TRUE(data->IsCanSign(0));
  // SignDirty takes how many days have been signed, while IsSigned and IsCanSign take a day index
  // from 0. After SignDirty(1), day 0 is signed and day 1 is next.
  data->SignDirty(1);
  // Local midnight in Shanghai is really 16:00 UTC on the 22nd; the stored stamp keeps the local
  // date and hour as they read on the clock, so comparing it with UTC ticks would be eight hours
  // off.
  const int64_t midnight = Utc("2026-12-23T00:00:00Z");  // wall-clock ticks, no zone conversion
  EXPECT_EQ(data->Data().lastSignTime, midnight);
  EXPECT_TRUE(log.Contains("DataManager SignDirty = " + std::to_string(midnight)));
  EXPECT_TRUE(data->isSigned);
  EXPECT_TRUE(data->IsSigned(0));
  EXPECT_FALSE(data->IsSigned(1));
  EXPECT_FALSE(data->IsCanSign(1));
  EXPECT_EQ(Stored(), InMemory());

  Clock::SetVirtual(Utc("2026-12-22T16:00:01Z"));  // 00:00:01 on the 23rd
  EXPECT_FALSE(data->IsCanSign(1));                  // the running game keeps today's flag

  struct Case {
    const char* utc;
    bool signedToday;
  };
  // The stored midnight itself still belongs to the signed day; only a later moment opens the next
  // sign-in.
  for (const Case c : {Case{"2026-12-22T15:59:59Z", true}, Case{"2026-12-22T16:00:00Z", true},
                       Case{"2026-12-22T16:00:01Z", false}, Case{"2026-12-30T01:00:00Z", false}}) {
    // The clock is moved before the restart because the signed flag is worked out while the record
    // is loaded.
    Clock::SetVirtual(Utc(c.utc));
    DataManager& next = Restart();
    EXPECT_EQ(next.isSigned, c.signedToday) << c.utc;
    EXPECT_EQ(next.IsCanSign(1), !c.signedToday) << c.utc;
    EXPECT_TRUE(next.IsSigned(0)) << c.utc;
  }
}

TEST_F(DataManagerTest, TheSeventhSignInUnlocksTheDogForGood) {
  int64_t day = Utc("2026-12-22T02:00:00Z");  // 10:00 in Shanghai
  for (int32_t d = 0; d < 7; ++d) {
    Clock::SetVirtual(day + d * Clock::kTicksPerDay);
    // The running game keeps its signed flag, so each new day needs a restart before the next
    // sign-in is allowed.
    DataManager& today = Restart();
    ASSERT_TRUE(today.IsCanSign(d)) << d;
    EXPECT_FALSE(today.IsCanSign(d + 1));
    EXPECT_FALSE(today.isUnlockDog) << d;
    today.SignDirty(d + 1);
    EXPECT_EQ(today.isUnlockDog, d == 6) << d;
  }
  // Weeks later the flag for today is clear, but all seven days are used up, so no day can be
  // signed, and the dog is unlocked again from the stored count.
  Clock::SetVirtual(day + 40 * Clock::kTicksPerDay);
  DataManager& later = Restart();
  EXPECT_TRUE(later.isUnlockDog);
  EXPECT_FALSE(later.isSigned);
  for (int32_t d = 0; d < 7; ++d) EXPECT_FALSE(later.IsCanSign(d)) << d;  // calendar days 0 to 6
}

TEST_F(DataManagerTest, LandSeedDirtyTracksWhetherAnyLandIsPlanted) {
  Probe probe(*data);
  probe.ListenAll();
  struct Step {
    int32_t land, seed;
    bool empty;
  };
  // Clearing land 2 must not report empty while land 4 is still planted; only clearing land 4
  // does. The last step clears a land that is already bare.
  const Step steps[] = {{2, 1, false}, {4, 3, false}, {2, -1, false}, {4, -1, true}, {0, -1, true}};
  for (const Step& s : steps) {
    const std::string before = Stored();
    data->LandSeedDirty(s.land, s.seed);
    EXPECT_EQ(data->Data().landSeedLv[s.land], s.seed);
    EXPECT_EQ(data->isLandSeedEmpty, s.empty) << s.land << " " << s.seed;
    ASSERT_FALSE(probe.seen.empty());
    EXPECT_EQ(probe.seen.back().landSeedLv[s.land], s.seed);  // listeners see the change
    EXPECT_EQ(probe.stored.back(), before);                    // before it is saved
    EXPECT_EQ(Stored(), InMemory());
  }
  // Five steps give five events, so clearing a bare land still notifies the listeners.
  EXPECT_EQ(probe.calls, std::vector<std::string>(5, "LandSeedDirty"));
}

TEST_F(DataManagerTest, CheckRefreshTaskCountsOnlyTheTaskSeed) {
  Probe probe(*data);
  probe.ListenAll();
  // Set directly in the record, which neither saves nor sends an event, so the calls and saves
  // below come from CheckRefreshTask alone.
  data->Data().taskSeedId = 2;
  data->CheckRefreshTask(1);
  EXPECT_EQ(data->Data().taskGainValue, 0);
  EXPECT_TRUE(probe.calls.empty());
  data->CheckRefreshTask(2);
  EXPECT_EQ(data->Data().taskGainValue, 1);
  EXPECT_EQ(probe.calls, std::vector<std::string>{"TaskPgRefresh"});
  EXPECT_EQ(probe.seen.back().taskGainValue, 1);
  EXPECT_EQ(store->saves, 0);  // the harvest's CoinDirty saves it
}

TEST_F(DataManagerTest, OperationsSaveExceptTheNamedOnes) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::function<bool(const DataSave&)> changed;
    bool saves;
  };
  const int64_t now = Clock::UtcTicks();
  // The cases share one record and depend on their order: the first leaves the estate at -200, so
  // adding 10 gives -190. Unlike coins, the estate may fall below zero. Level changes are offsets,
  // so adding 1 to a locked -1 gives 0, which is unlocked.
  const Case cases[] = {
      {"EstateDirty no save", [&] { data->EstateDirty(-700, false); }, [](const DataSave& d) { return d.estate == -200; }, false},
      {"EstateDirty save", [&] { data->EstateDirty(10, true); }, [](const DataSave& d) { return d.estate == -190; }, true},
      {"SeedUpLvDirty", [&] { data->SeedUpLvDirty(1, 1); }, [](const DataSave& d) { return d.seedUpLv[1] == 0; }, true},
      {"LandUpLvDirty", [&] { data->LandUpLvDirty(3, 1); }, [](const DataSave& d) { return d.landUpLv[3] == 0; }, true},
      {"RiceGainRecordDirty", [&] { data->RiceGainRecordDirty(7, 12); }, [](const DataSave& d) { return d.riceGainRecord[7] == 12; }, true},
      {"OfflineTimeDirty", [&] { data->OfflineTimeDirty(); }, [&](const DataSave& d) { return d.offlineTime == now; }, true},
      {"PrestigeDirty", [&] { data->PrestigeDirty(5); }, [](const DataSave& d) { return d.prestige == 5; }, false},
      {"TaskDirty", [&] { data->TaskDirty(); }, [](const DataSave&) { return true; }, true},
  };
  for (const Case& c : cases) {
    const int savesBefore = store->saves;
    c.run();
    EXPECT_TRUE(c.changed(data->Data())) << c.name;
    EXPECT_EQ(store->saves - savesBefore, c.saves ? 1 : 0) << c.name;
    // After an operation that does not save, the store lags behind memory until a later save
    // carries the change along, as TaskDirty does here for the prestige.
    if (c.saves) {
      EXPECT_EQ(Stored(), InMemory()) << c.name;
    }
  }
  // Seed 1 joins the list because SeedUpLvDirty above raised it to level 0.
  EXPECT_EQ(data->GetUnlockSeed(), (std::vector<int32_t>{0, 1}));
  // Having exactly the price is enough.
  EXPECT_TRUE(data->IsCoinOk(500));
  EXPECT_FALSE(data->IsCoinOk(501));
}

TEST_F(DataManagerTest, AHarvestSavesFourTimesAndEndsEqualToTheStore) {
  data->Data().taskSeedId = 0;
  data->SeedTimeDirty(1, 60);
  data->LandSeedDirty(1, 0);
  Clock::AdvanceVirtual(60 * kSecond);
  ASSERT_EQ(data->GetSeedTimeByLandId(1), 0);
  // Planting has already saved twice, so the count starts again for the harvest alone.
  store->saves = 0;

  data->RiceGainRecordDirty(0, 12);
  // Makes no save of its own, so it has to run before an operation that does; otherwise a game
  // closed at that point would lose the progress.
  data->CheckRefreshTask(0);
  data->CoinDirty(12);
  data->LandSeedDirty(1, -1);
  data->SeedTimeDirty(1, -1);

  EXPECT_EQ(store->saves, 4);
  DataSave expected;
  expected.taskSeedId = 0;
  expected.taskGainValue = 1;
  expected.riceGainRecord[0] = 12;
  // A gain of 12 goes to both the coins and the estate, each starting from 500.
  expected.coin = expected.estate = 512;
  expected.landSeedTimeRecord[1] = Clock::UtcTicks() - kSecond;
  EXPECT_EQ(data->Data(), expected);
  EXPECT_TRUE(data->isLandSeedEmpty);
  // The planted flag and the clock are not compared here; what counts is that a new start reads
  // back the same record.
  EXPECT_EQ(Restart().Data(), expected);
}

TEST_F(DataManagerTest, IdsOutsideTheArraysAreRefusedWithALogLine) {
  const DataSave before = data->Data();
  data->LandSeedDirty(6, 0);
  data->SeedTimeDirty(-1, 10);
  data->LandUpLvDirty(9, 1);
  data->SeedUpLvDirty(8, 1);
  data->RiceGainRecordDirty(-3, 1);
  // The query answers 0 for an unknown land, the same as for a ripe one, and logs an error as
  // well. With the five refused changes above that makes six error lines.
  EXPECT_EQ(data->GetSeedTimeByLandId(6), 0);
  EXPECT_EQ(data->Data(), before);
  EXPECT_EQ(store->saves, 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 6u);
  EXPECT_TRUE(log.Contains("DataManager LandSeedDirty: land id 6 is not a land"));
}

TEST_F(DataManagerTest, AnUnreadableStoreStartsFromDefaultsAndKeepsTheText) {
  // The text breaks off after the first value, and 9000 must not be picked up from the readable
  // part.
  engine::Prefs::SetString("GAMEDataSave", "{\"coin\":9000,");
  DataManager& next = Restart();
  EXPECT_EQ(next.Data(), DataSave{});
  // This save replaces the broken text under the main key, so the copy checked next is the only
  // place where it remains. The new coins are 500 + 5, not 9005.
  next.CoinDirty(5);
  EXPECT_EQ(engine::Prefs::GetString("GAMEDataSave.unreadable"), "{\"coin\":9000,");
  EXPECT_EQ(Restart().Data().coin, 505);
}

TEST_F(DataManagerTest, ASaveBatchWritesOnceAtTheEndOfTheOutermostScope) {
  Probe probe(*data);
  probe.ListenAll();
  {
    // The level and its payment go out in one write, so a process that ends between the two leaves
    // neither of them in the store.
    DataManager::SaveBatch action(*data);
    data->SeedUpLvDirty(0, 1);
    {
      DataManager::SaveBatch nested(*data);
      data->LandUpLvDirty(1, 1);
    }
    EXPECT_EQ(store->saves, 0) << "a nested batch writes nothing when it ends";
    data->CoinDirty(-80);
    EXPECT_EQ(store->saves, 0);
    // Both calls come from CoinDirty, which sends two events. The listeners already see the raised
    // level, although the store does not have it yet.
    ASSERT_EQ(probe.calls.size(), 2u) << "events still go out at once";
    EXPECT_EQ(probe.seen[0].seedUpLv[0], 1);
    EXPECT_TRUE(data->IsBatching());
  }
  EXPECT_FALSE(data->IsBatching());
  EXPECT_EQ(store->saves, 1);
  EXPECT_EQ(Stored(), InMemory());
  { DataManager::SaveBatch idle(*data); }
  EXPECT_EQ(store->saves, 1) << "a batch without a save writes nothing";
  data->CoinDirty(5);
  EXPECT_EQ(store->saves, 2) << "outside a batch every operation saves again";
}

TEST_F(DataManagerTest, ASaveBatchLeftByAThrowingListenerStillWritesWhatMemoryHolds) {
  struct Thrower {
    void OnCoinDirty() { throw std::runtime_error("listener failed"); }
  } thrower;
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &thrower, &Thrower::OnCoinDirty);
  // The exception leaves through the batch's destructor, which makes the one write. Nothing is
  // rolled back: the raised level and the payment stay in memory and are stored together.
  EXPECT_THROW(
      {
        DataManager::SaveBatch action(*data);
        data->SeedUpLvDirty(0, 1);
        data->CoinDirty(-80);
      },
      std::runtime_error);
  EXPECT_EQ(store->saves, 1);
  EXPECT_EQ(Stored(), InMemory());
  // A batch still counted as open would hold back the saves of later operations.
  EXPECT_FALSE(data->IsBatching());
}

TEST_F(DataManagerTest, BatchStepsReachTheHookInOrder) {
  std::vector<std::string> steps;
  // Each step is copied into a string, because a string_view does not keep its text alive after
  // the call.
  data->SetBatchStepHook([&](std::string_view step) { steps.emplace_back(step); });
  // No SaveBatch is open here, so steps reach the hook outside a batch as well.
  data->BatchStep("a");
  data->BatchStep("b");
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
  // Passing null removes the hook, and BatchStep then does nothing, so callers need not check
  // whether one is set.
  data->SetBatchStepHook(nullptr);
  data->BatchStep("c");
  EXPECT_EQ(steps.size(), 2u);
}
