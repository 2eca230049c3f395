#pragma once
// The log: plain lines, as the game writes them. Tests capture lines to compare exact texts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Replaces where lines go (default: stderr). An empty sink restores the default.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink sink);
  // Lines below this level are dropped (the driver keeps stdout for its answers and logs Warning+).
  static void SetMinLevel(LogLevel level);
};

// Collects every line written while it lives; restores the previous sink when it goes.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return mLines; }
  bool Contains(std::string_view text) const;              // a line equal to text
  bool ContainsPart(std::string_view fragment) const;      // a line holding fragment
  std::vector<std::string> Texts(LogLevel level) const;
  void Clear() { mLines.clear(); }

 private:
  std::vector<Line> mLines;
  Log::Sink mPrevious;
};

}  // namespace engine
