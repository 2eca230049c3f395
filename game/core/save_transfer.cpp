/*
 * Packs the stored player record into one pasteable line and unpacks such a line back into the
 * save slot. Export parses the stored text, serialises it again and frames the result; import
 * unframes the line, validates the record and only then touches the store. Base64 and the checksum
 * serve both directions, so a change to either breaks lines already handed out. In the import the
 * copy of the current value must come before the write that replaces it, and a failure at one step
 * returns before the next.
 */
#include "game/core/save_transfer.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "game/core/data_save_check.h"
#include "game/core/save_backups.h"
#include "game/core/save_manager.h"

namespace {
// A character's index is its 6-bit value, for encoding and decoding alike, so the order is fixed.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const std::string kSlot = "GAMEDataSave";

// Only the ends are trimmed. A line break inside the base64 body stays and makes Decode report
// Damaged.
std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Zero-padded lower case: 0x1a gives "0000001a". Decode compares this text exactly, so a checksum
// in capitals does not match.
std::string Hex(uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", value);
  return digits;
}
}  // namespace

std::string SaveTransfer::Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to uint8_t keeps bytes from 0x80 up from sign-extending over the rest of the chunk.
    // A lone "M" (0x4d) gives indexes 19 and 16, then two pads: "TQ==".
    uint32_t chunk = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[(chunk >> 18) & 63];
    out += kAlphabet[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
  }
  return out;
}

// Empty text succeeds with empty bytes. A failure inside the loop leaves `bytes` partly filled,
// which is why Decode passes a scratch string.
bool SaveTransfer::FromBase64(const std::string& text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t chunk = 0;
    int pad = 0;
    for (size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      uint32_t value = 0;
      if (c == '=') {
        // Padding only at the very end, and at most two.
        if (i + 4 != text.size() || j < 2) return false;
        ++pad;
      } else {
        // Once padding has begun no data may follow, so "TQ=A" is refused.
        if (pad) return false;
        // The search is bounded to 64 characters, so a zero byte in the input cannot match the
        // terminator and yield 64.
        const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
        if (at == nullptr) return false;
        value = static_cast<uint32_t>(at - kAlphabet);
      }
      chunk = (chunk << 6) | value;
    }
    bytes += static_cast<char>((chunk >> 16) & 0xff);
    // A pad still shifts in six zero bits, so the bytes keep their positions and only the number
    // kept changes: one for two pads, two for one.
    if (pad < 2) bytes += static_cast<char>((chunk >> 8) & 0xff);
    if (pad < 1) bytes += static_cast<char>(chunk & 0xff);
  }
  return true;
}

uint32_t SaveTransfer::Crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    // The subtraction makes a mask of all ones when the low bit is set and zero otherwise,
    // applying the polynomial without a branch. "123456789" must give cbf43926.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The checksum covers the raw text, not its base64. No part contains a colon, so Decode can split
// on them.
std::string SaveTransfer::Encode(const std::string& recordText) {
  return std::string(kTag) + ":" + std::to_string(kVersion) + ":" + Base64(recordText) + ":" + Hex(Crc32(recordText));
}

SaveTransfer::Outcome SaveTransfer::Decode(const std::string& given, std::string& recordText) {
  const std::string line = Trim(given);
  if (line.empty()) return Outcome::Empty;
  const std::string tag = std::string(kTag) + ":";
  if (line.rfind(tag, 0) != 0) return Outcome::Foreign;
  const size_t versionEnd = line.find(':', tag.size());
  if (versionEnd == std::string::npos) return Outcome::Damaged;
  const std::string version = line.substr(tag.size(), versionEnd - tag.size());
  // Nine digits at most keeps the number below the int limit, so the stoi calls below cannot
  // throw.
  if (version.empty() || version.size() > 9 || version.find_first_not_of("0123456789") != std::string::npos)
    return Outcome::Damaged;
  // Tested before the rest is looked at, so a line of version 2 is Newer whatever follows its
  // version.
  if (std::stoi(version) > kVersion) return Outcome::Newer;
  if (std::stoi(version) < 1) return Outcome::Damaged;
  const size_t sumStart = line.rfind(':');
  // With the checksum part cut off, as in "paddy:1:AAAA", the last colon is the one that ends the
  // version.
  if (sumStart <= versionEnd) return Outcome::Damaged;
  const std::string body = line.substr(versionEnd + 1, sumStart - versionEnd - 1);
  const std::string sum = line.substr(sumStart + 1);
  std::string text;
  if (!FromBase64(body, text) || sum != Hex(Crc32(text))) return Outcome::Damaged;
  recordText = std::move(text);
  return Outcome::Imported;
}

SaveTransfer::Outcome SaveTransfer::Import(const std::string& line, const ConfigManager& config, DataSave& record) {
  std::string text;
  const Outcome decoded = Decode(line, text);
  if (decoded != Outcome::Imported) return decoded;
  // Only a whole record in range is taken: a line that would load with defaults is no farm to move.
  DataSave imported;
  record_json::ReadReport report = record_json::Read(text, imported);
  if (!report.isRecord || !report.problems.empty() || !report.missing.empty()) return Outcome::Damaged;
  // The check gets a copy, so `imported` stays as it was read; a single finding rejects the line.
  DataSave checked = imported;
  if (!DataSaveCheck::Apply(checked, config).empty()) return Outcome::Damaged;

  engine::PrefStore& store = engine::Prefs::Current();
  const engine::PrefRead current = store.ReadText(kSlot);
  // After a failed read it is unknown what the write would replace, so the import stops.
  if (current.status == engine::PrefRead::Failed) return Outcome::NotStored;
  if (current.status == engine::PrefRead::Text && !current.text.empty()) {
    if (!SaveBackups::TakeIfNew(kSlot, current.text)) return Outcome::NotStored;
  } else if (current.status == engine::PrefRead::NotText) {
    // A value that is not text cannot go through the text backup, so it is copied as it stands
    // under a key of its own.
    if (!store.CopyValue(kSlot, SaveManager::UnreadableKey(kSlot) + ".import")) return Outcome::NotStored;
  }
  // The imported text is stored in the game's own form.
  if (!SaveManager::Instance().SaveText(kSlot, SaveManager::Instance().SaveAsJson(imported)))
    return Outcome::NotStored;
  engine::Log::Info("SaveTransfer: a farm with " + std::to_string(imported.coin) + " coins imported");
  // Assigned only after the store took the text, so the caller's record is unchanged on failure.
  record = imported;
  return Outcome::Imported;
}

// Missing members do not stop an export, though Import refuses a line that lacks them. The line is
// built from the parsed record, not from the stored text.
std::string SaveTransfer::ExportStored() {
  const engine::PrefRead current = engine::Prefs::Current().ReadText(kSlot);
  if (current.status != engine::PrefRead::Text || current.text.empty()) return {};
  DataSave record;
  record_json::ReadReport report = record_json::Read(current.text, record);
  if (!report.isRecord || !report.problems.empty()) return {};
  return Encode(SaveManager::Instance().SaveAsJson(record));
}

std::string SaveTransfer::Message(Outcome outcome) {
  switch (outcome) {
    case Outcome::Imported: return "存档已导入，原存档已备份";
    case Outcome::Empty: return "剪贴板里没有存档，请先复制导出的存档";
    case Outcome::Foreign: return "这不是稻香小农场的存档";
    case Outcome::Newer: return "这份存档来自更新的版本，请先更新游戏";
    case Outcome::Damaged: return "存档已损坏或不完整，未做任何改动";
    case Outcome::NotStored: return "存档无法写入，未做任何改动";
  }
  // Reached only by a value outside the enumerators.
  return {};
}
