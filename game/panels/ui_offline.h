#pragma once
// The offline-earnings dialog: how long the player was away and what the farm earned meanwhile,
// paid when it closes (by either button, the same amount). The last-online time is written with the
// payment, in the same save, so the gain is paid exactly once.
#include <cstdint>

#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

namespace engine {
class Text;
}  // namespace engine

class UIOffline : public engine::ComponentOf<UIOffline, BtnClickReceiver> {
 public:
  engine::Text* txtOfflineTip = nullptr;
  engine::Text* txtValue = nullptr;
  int32_t mCoin = 0;

  void Start() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Open(int64_t secondsOffline);
  void Close();
  void OnBtnClick(engine::Transform* trsTarget) override;

  // The gain for `secondsOffline` away: whole periods of `offlineInterval` minutes times
  // `offlineBase`, capped at `offlineMaxCoin`, then the percent bonus, rounded down.
  static int32_t CalcGain(int64_t secondsOffline, int32_t offlineInterval, int32_t offlineBase,
                          int32_t offlineMaxCoin, int32_t offlineEarnings);
  // True from Open until the gain is paid.
  bool IsUnpaid() const { return mUnpaid; }

 private:
  bool mUnpaid = false;
};
