// Arbitrary event command texts ("coin_yieldRate_-_20") and standing yields through the event dialog's
// amount rule: no overflow, and "null" pays the reference yield of a rice sale only.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/farm/e_random_event_type.h"
#include "game/panels/ui_random_event.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  if (size < 9) return 0;
  int32_t totalYield = 0, maxYield = 0;
  std::memcpy(&totalYield, data, 4);
  std::memcpy(&maxYield, data + 4, 4);
  const auto type = static_cast<E_RandomEventType>(data[8] % 4);
  const std::string cmd(reinterpret_cast<const char*>(data) + 9, size - 9);
  const int32_t amount = UIRandomEvent::CalcAmount(cmd, type, totalYield, maxYield);
  if (cmd == "null") fuzz::Check(amount == (type == E_RandomEventType::SellRice ? maxYield : 0));
  return 0;
}
