#pragma once
// A reward as the sign-in table writes it: a kind, one colon and the amount in decimal digits
// ("coin:200"). The one reader of these texts: the sign-in calendar pays what it reads and
// check-config refuses what it cannot read, so a table that passes the check pays as written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RewardText {
  std::string kind;  // letters, digits and "_"; "coin" is paid in coins, other kinds are only shown
  int32_t amount = 0;

  // nullopt unless `text` is kind:digits with a non-empty kind, exactly one colon and an amount of
  // at most 2147483647; no sign, blank or other character anywhere.
  static std::optional<RewardText> Parse(std::string_view text);
};
