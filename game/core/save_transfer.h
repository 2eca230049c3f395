#pragma once
// Moving a farm: the player record as one line of text that survives a chat message,
// "paddy:<version>:<base64 of the record JSON>:<CRC-32 of the JSON, 8 hex digits>", and the
// import that checks such a line before it changes anything. The current record becomes a backup
// before an imported one takes its place.
#include <string>

#include "game/core/data_save.h"

class ConfigManager;

class SaveTransfer {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kTag = "paddy";

  enum class Outcome {
    Imported,
    Empty,      // nothing to import (an empty clipboard or file)
    Foreign,    // not a line of this game
    Newer,      // written by a newer version of the game
    Damaged,    // cut short or changed: the checksum, the base64 or the record does not hold
    NotStored,  // the store refused a write: nothing changed
  };

  // The line for a record text.
  static std::string Encode(const std::string& recordText);
  // The record text of a line, or the reason why not (blanks around the line are ignored).
  static Outcome Decode(const std::string& line, std::string& recordText);
  // Decodes and checks the line as a whole player record (every member present and in range), then
  // keeps the stored record as a backup and stores the imported one under "GAMEDataSave". `record`
  // gets the imported record. Nothing is written unless the outcome is Imported.
  static Outcome Import(const std::string& line, const ConfigManager& config, DataSave& record);
  // The line of the stored record; empty when there is no stored record that reads whole.
  static std::string ExportStored();

  // The player's message for an outcome, and for an export.
  static std::string Message(Outcome outcome);
  static constexpr const char* kExported = "存档已复制到剪贴板，可粘贴到聊天中保存";
  static constexpr const char* kNothingToExport = "还没有可以导出的存档";

  static std::string Base64(const std::string& bytes);
  static bool FromBase64(const std::string& text, std::string& bytes);
  static uint32_t Crc32(const std::string& bytes);
};
