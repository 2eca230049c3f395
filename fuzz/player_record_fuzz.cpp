// Arbitrary text as a stored player record: whatever is read must save and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "game/core/data_save.h"
#include "game/core/save_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  SaveManager& saves = SaveManager::Instance();
  DataSave record;
  saves.LoadFromJson("GAME", record, text);
  const std::string saved = saves.SaveAsJson(record);
  DataSave again;
  again.coin = record.coin + 1;  // so that a text that is not read back shows
  saves.LoadFromJson("GAME", again, saved);
  if (!(again == record) || saves.SaveAsJson(again) != saved) __builtin_trap();
  return 0;
}
