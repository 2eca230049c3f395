#pragma once
// How the driver reads one script line: the words, and strict readings of numbers among them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A script line the driver cannot run; reported as "line N: <what>", exit status 2.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One script line split into words; `#` at the start of a word begins a comment, so "land#2"
// stays one word.
struct CommandLine {
  int number = 0;
  std::string name;
  std::vector<std::string> args;
  std::string rest;  // the text after the command name, comment and outer blanks removed

  // Strict readings of args[i]; a ScriptError names `what` when the word is no such number.
  double Number(size_t i, const char* what) const;
  int64_t Integer(size_t i, const char* what) const;

  static CommandLine Split(const std::string& text, int number);
};

}  // namespace app
