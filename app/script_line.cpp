/*
 * Splits a script line into a command name and its words, and reads numbers among them, turning a
 * failed parse into a ScriptError that quotes the word.
 */
#include "app/script_line.h"

#include <cctype>

#include "app/options.h"

namespace app {

// Callers check the word count first: at() throws std::out_of_range for a missing word, not
// ScriptError.
double CommandLine::Number(size_t i, const char* what) const {
  auto value = ParseNumber(args.at(i));
  if (!value) throw ScriptError(std::string(what) + " must be a number, not \"" + args[i] + "\"");
  return *value;
}

int64_t CommandLine::Integer(size_t i, const char* what) const {
  auto value = ParseInteger(args.at(i));
  if (!value) throw ScriptError(std::string(what) + " must be a whole number, not \"" + args[i] + "\"");
  return *value;
}

CommandLine CommandLine::Split(const std::string& text, int number) {
  CommandLine line;
  line.number = number;
  std::vector<std::pair<size_t, size_t>> words;  // start and end of each word
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] == '#') break;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    words.emplace_back(start, i);
  }
  if (words.empty()) return line;
  line.name = text.substr(words[0].first, words[0].second - words[0].first);
  for (size_t w = 1; w < words.size(); ++w)
    line.args.push_back(text.substr(words[w].first, words[w].second - words[w].first));
  // Cut from the original text, so inner spacing survives: "say a  b # x" gives args "a" and "b"
  // but rest "a  b".
  if (words.size() > 1) line.rest = text.substr(words[1].first, words.back().second - words[1].first);
  return line;
}

}  // namespace app
