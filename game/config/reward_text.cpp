/*
 * Splits the text at its first colon, checks both halves character by character and only then
 * converts the amount, so a failed step yields nullopt and no half-filled reward.
 */
#include "game/config/reward_text.h"

#include <charconv>

namespace {

bool IsKindChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::optional<RewardText> RewardText::Parse(std::string_view text) {
  // A second colon lands in digits and fails the digit check, so "coin:2:3" is refused.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view kind = text.substr(0, colon), digits = text.substr(colon + 1);
  for (char c : kind)
    if (!IsKindChar(c)) return std::nullopt;
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;  // from_chars alone would take a leading "-"
  int32_t amount = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;  // past int32
  return RewardText{std::string(kind), amount};
}
