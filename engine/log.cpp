/*
 * Sends log lines to one process-wide sink, or to stderr when none is set. The level shortcuts go
 * through Write, and LogCapture swaps its own sink in for its lifetime, so lines logged meanwhile
 * land in its list.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {
// A local static is built on first use, so logging works even from another file's static
// initialiser.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  // The minimum level applies to stderr output; a sink has already received the line whatever its
  // level.
  if (static_cast<int>(level) < static_cast<int>(MinLevel())) return;
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetMinLevel(LogLevel level) { MinLevel() = level; }

LogCapture::LogCapture() : mPrevious(CurrentSink()) {
  CurrentSink() = [this](LogLevel level, std::string_view line) {
    mLines.push_back({level, std::string(line)});
  };
}

// Captures may nest if they end in reverse order of creation, since each puts back the sink it
// found.
LogCapture::~LogCapture() { CurrentSink() = std::move(mPrevious); }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& l : mLines)
    if (l.text == text) return true;
  return false;
}

bool LogCapture::ContainsPart(std::string_view fragment) const {
  for (const auto& l : mLines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : mLines)
    if (l.level == level) out.push_back(l.text);
  return out;
}

}  // namespace engine
