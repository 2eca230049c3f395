// The daily rewards played through the built `paddy` binary ($PADDY_BIN), one process after another
// on the same data folder: a sign-in, a process two hours later that offers the offline gain and
// pays it once, another right after that offers nothing, and one on the next calendar day that
// can sign in again.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/paddy_run.h"
#include "support/temp_folder.h"
#include "support/time_zone.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class RewardPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-rewards");
    data = top / "data";
  }
  void TearDown() override { fs::remove_all(top); }

  // One process at `clock` running `script`; gives every dump line it printed, in order.
  std::vector<Json> Run(const std::string& clock, const std::string& script) {
    const paddy_test::PaddyRun run = paddy_test::RunScript(top, data, clock, "5", script);
    EXPECT_EQ(run.status, 0) << clock;
    return run.Dumps();
  }

  static int Coins(const Json& dump) { return dump["save"]["coin"].get<int>(); }
  static const Json& Offline(const Json& dump) { return dump["derived"]["panels"]["offline"]; }

  ScopedTimeZone zone;  // the sign-in day turns over at local midnight in Shanghai
  std::string paddy;
  fs::path top, data;
};

// Opens the calendar, takes the next day and closes it again.
const char* kSignIn = R"(tap signRoot
advance 0.6
tap UISignItem#0
tap UISignItem#1
advance 1.2
tap btnClose
advance 0.6
)";

TEST_F(RewardPlayTest, TwoHoursLaterTheOfflineGainIsPaidOnceAndTheNextDaySignsAgain) {
  // 16:00 in Shanghai: a new player takes day one (day two is refused the same day).
  auto dumps = Run("2026-12-22T08:00:00Z", std::string("frames 2\n") + kSignIn + "advance 1.5\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  const Json& first = dumps[0];
  EXPECT_EQ(first["save"]["signDayRecord"], 1);
  EXPECT_EQ(Coins(first), 500 + 200);
  EXPECT_EQ(first["derived"]["panels"]["sign"]["days"][0]["state"], "taken");
  EXPECT_EQ(first["derived"]["panels"]["sign"]["days"][1]["state"], "tomorrow");
  EXPECT_FALSE(Offline(first)["open"].get<bool>());

  // Two hours on: 12 periods of 10 minutes at 300 coins, no estate bonus.
  dumps = Run("2026-12-22T10:00:05Z", "frames 2\nadvance 0.6\ndump\ntap btnAd\ntap btnClose\nadvance 1\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  const Json& offered = Offline(dumps[0]);
  EXPECT_TRUE(offered["open"].get<bool>());
  EXPECT_TRUE(offered["unpaid"].get<bool>());
  EXPECT_EQ(offered["gain"], 3600);
  EXPECT_EQ(offered["value"], "+3600");
  EXPECT_EQ(offered["sentence"], "您已离线02小时00分钟，这段时间您的财富值增加了!");
  EXPECT_EQ(Coins(dumps[1]), 700 + 3600);
  EXPECT_FALSE(Offline(dumps[1])["open"].get<bool>());
  EXPECT_FALSE(Offline(dumps[1])["unpaid"].get<bool>());

  // Straight after: nothing more to pay, and the same day still refuses day two.
  dumps = Run("2026-12-22T10:00:10Z", std::string("frames 2\ndump\n") + kSignIn + "dump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_FALSE(Offline(dumps[0])["open"].get<bool>());
  EXPECT_EQ(Coins(dumps[1]), 4300);
  EXPECT_EQ(dumps[1]["save"]["signDayRecord"], 1);

  // 00:30 the next local day: the offline gain first, then day two.
  dumps = Run("2026-12-22T16:30:00Z",
              std::string("frames 2\nadvance 0.6\ndump\ntap btnAd\nadvance 0.6\n") + kSignIn + "dump\n");
  ASSERT_EQ(dumps.size(), 2u);
  const Json& night = Offline(dumps[0]);
  ASSERT_TRUE(night["open"].get<bool>());
  const int64_t away = night["secondsAway"].get<int64_t>();
  const int gain = static_cast<int>(std::min<int64_t>(away / 60 / 10 * 300, 21600));
  EXPECT_EQ(night["gain"], gain);
  EXPECT_EQ(dumps[1]["save"]["signDayRecord"], 2);
  EXPECT_EQ(Coins(dumps[1]), 4300 + gain + 300);
  EXPECT_EQ(dumps[1]["derived"]["panels"]["sign"]["days"][1]["state"], "taken");
}

// Plant seed 0 (30 s to grow) on land0, then take the speed-up: its close button comes after 2 s and
// the boost ripens the crop; the empty plot stays empty.
TEST_F(RewardPlayTest, TheSpeedUpRipensAGrowingCropAndItsCloseButtonComesLate) {
  const auto dumps = Run("2026-12-22T08:00:00Z", R"(frames 2
tap Farm/Lands/land0
advance 0.6
tap seedItem#0
advance 1
tap btn_adGain
advance 1
dump
tap btnClose
advance 1.2
dump
tap btnAd
advance 1
dump
)");
  ASSERT_EQ(dumps.size(), 3u);
  const Json& offer = dumps[0]["derived"]["panels"]["speedUp"];
  EXPECT_TRUE(offer["open"].get<bool>());
  EXPECT_FALSE(offer["closeShown"].get<bool>());
  EXPECT_EQ(offer["desc"], "种地不要慌，科技来帮忙，强力加速剂可加速植物生长120秒");
  EXPECT_EQ(offer["time"], "-120秒");
  EXPECT_EQ(dumps[0]["derived"]["lands"][0]["state"], "Growthing");
  EXPECT_TRUE(dumps[1]["derived"]["panels"]["speedUp"]["open"].get<bool>()) << "the hidden close button took no tap";
  EXPECT_TRUE(dumps[1]["derived"]["panels"]["speedUp"]["closeShown"].get<bool>());
  const Json& after = dumps[2]["derived"];
  EXPECT_FALSE(after["panels"]["speedUp"]["open"].get<bool>());
  EXPECT_EQ(after["lands"][0]["state"], "Gain");
  EXPECT_EQ(after["lands"][0]["remaining"], 0);
  EXPECT_EQ(after["lands"][1]["state"], "None");
  EXPECT_EQ(after["dialogNums"], 0);
}

}  // namespace
