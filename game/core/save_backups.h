#pragma once
// Rolling backups of a save slot, kept in the same preference store as the slot: the last kKept
// good texts, each under "<slot>.backup.<number>" as "<UTC ticks> <text>", each written in its own
// transaction. The save code takes one at every start and at most one per kPlayInterval seconds of
// play; `paddy saves` lists and restores them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SaveBackups {
 public:
  static constexpr int kKept = 8;
  static constexpr double kPlayInterval = 600;

  struct Backup {
    std::string key;
    int64_t number = 0;      // grows with every backup of the slot
    int64_t takenTicks = 0;  // UTC tick stamp of the moment it was taken
    std::string text;        // the record text
  };

  static std::string Prefix(const std::string& slot) { return slot + ".backup."; }
  static bool IsBackupKey(const std::string& key);
  // The backups of the slot, newest first. A value that is not a backup's form is left out.
  static std::vector<Backup> List(const std::string& slot);
  // Writes `text` as the newest backup, then drops the oldest beyond kKept. False, logged, when the
  // write failed (nothing older is dropped then).
  static bool Take(const std::string& slot, const std::string& text);
  // As Take, unless the newest backup already holds this very text (true then).
  static bool TakeIfNew(const std::string& slot, const std::string& text);
  // "2026-12-22 16:00" on the local wall clock, for lists and tips.
  static std::string LocalTimeText(int64_t utcTicks);
};
