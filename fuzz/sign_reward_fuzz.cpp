// Arbitrary sign-in reward texts ("coin:200", "seed:5", "coin:-5") through the calendar's reader and
// through check-config: the calendar pays an amount exactly when check-config takes the text, the
// amount is the text's digits, and paying it onto any coin balance neither wraps nor goes below 0.
// The first four bytes are the coin balance, the rest is the reward text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/pref_store.h"
#include "engine/testing.h"
#include "fuzz/fuzz_check.h"
#include "game/config/config_check.h"
#include "game/config/config_manager.h"
#include "game/config/reward_text.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/panels/ui_sign_item.h"

namespace {

struct Game {
  engine::ScopedMemoryPrefs prefs;
  engine::TestWorld world;
  KivUtils::EasyCSV::CSVRoot root;
  Game() {
    App::Init();
    // The list the shipped tables came from, loaded again for check-config (same tables).
    root = App::ConfigManager().LoadTables(ConfigManager::ShippedTexts());
  }
};

Game& TheGame() {
  static Game* game = new Game();  // never torn down: the fuzzer exits without running destructors
  return *game;
}

bool CheckConfigRefusesSignReward(const std::string& reward) {
  ConfigManager& config = App::ConfigManager();
  const std::string shipped = config.csvSign.at(0).reward;
  config.csvSign[0].reward = reward;
  bool refused = false, other = false;
  for (const ConfigProblem& p : CheckConfig(config, TheGame().root)) {
    if (p.table == "CSVSign" && p.column == "reward")
      refused = true;
    else
      other = true;
  }
  config.csvSign[0].reward = shipped;
  fuzz::Check(!other);  // the shipped tables pass: only the text under test can be refused
  return refused;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  if (size < 4) return 0;
  Game& game = TheGame();
  (void)game;
  int32_t balance = 0;
  std::memcpy(&balance, data, 4);
  balance = std::max(balance, 0);  // the record never holds fewer than 0 coins
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);

  const auto read = RewardText::Parse(text);
  const UISignItem::Reward shown = UISignItem::SplitReward(text);
  fuzz::Check(shown.amount == (read ? read->amount : 0));
  fuzz::Check(shown.amount >= 0);
  fuzz::Check(CheckConfigRefusesSignReward(text) == !read.has_value());
  if (read) {
    // The amount is the digits as written, leading zeros aside, and the kind is what precedes them.
    const std::string_view digits = std::string_view(text).substr(text.find(':') + 1);
    const std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    fuzz::Check(significant == std::to_string(read->amount));
    fuzz::Check(read->kind == shown.kind);
  }

  // The payment the calendar makes for a coin reward.
  DataManager& dm = App::DataManager();
  dm.Data().coin = balance;
  dm.Data().estate = balance;
  dm.CoinDirty(shown.amount);
  const int64_t expected = std::min<int64_t>(int64_t{balance} + shown.amount, std::numeric_limits<int32_t>::max());
  fuzz::Check(dm.Data().coin == expected);
  fuzz::Check(dm.Data().estate == expected);
  return 0;
}
