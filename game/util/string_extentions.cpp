/*
 * Splits text into tables and sets the case of words. Both table functions rest on one Split
 * helper: Split2DArray cuts rows and then cells, and SplitTwice calls it with the separators
 * swapped.
 */
#include "game/util/string_extentions.h"

#include <cstddef>

namespace KivUtils {
namespace {
// Every separator starts a new part, so "a,,b" has an empty middle part and "" has one empty part.
std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(separator, start);
    if (at == std::string::npos) {
      // With a separator at the end, start equals the text's length, a valid position that yields
      // an empty last part.
      parts.emplace_back(s, start);
      return parts;
    }
    parts.emplace_back(s, start, at - start);
    start = at + 1;
  }
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string StringExtentions::ToFirstCharUpper(const std::string& s) {
  std::string out = s;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = i == 0 ? AsciiUpper(out[i]) : AsciiLower(out[i]);
  return out;
}

StringExtentions::Table StringExtentions::Split2DArray(const std::string& s, char split1, char split2) {
  Table table;
  // Without this check Split would return one empty part, making a row with one empty cell.
  if (s.empty()) return table;
  for (const std::string& row : Split(s, split2)) table.push_back(Split(row, split1));
  return table;
}

StringExtentions::Table StringExtentions::SplitTwice(const std::string& s, char split1, char split2) {
  return Split2DArray(s, split2, split1);
}

}  // namespace KivUtils
