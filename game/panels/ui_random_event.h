#pragma once
// The random-event dialog: shows the event's picture, texts and the coins at stake (from the
// event table and the yield standing in the fields) and resolves it with or without the advert.
#include <cstdint>

#include "engine/object.h"
#include "game/config/csv_records.h"
#include "game/core/btn_click_receiver.h"
#include "game/farm/e_random_event_type.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIFrameIndex;

class UIRandomEvent : public engine::ComponentOf<UIRandomEvent, BtnClickReceiver> {
 public:
  engine::Text* txtTitle = nullptr;
  engine::Text* txtBtnDesc = nullptr;
  engine::Text* txtDesc = nullptr;
  engine::Text* txtCoin = nullptr;
  engine::Image* imgBtnClose = nullptr;
  UIFrameIndex* imgFrameIndex = nullptr;  // the event picture, index = event type
  E_RandomEventType mEventType = E_RandomEventType::Deinsectization;
  int32_t mCoinShow = 0;
  KivUtils::EasyCSV::CSVEvent eventInfo;

  void Start() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Open(E_RandomEventType inEventType);
  void Close();
  void OnBtnClick(engine::Transform* trsTarget) override;
  void HandleEventResult(bool isAd);
  // The amount rule alone (tests): amount for `cmd` and `type` with a standing yield.
  static int32_t CalcAmount(const std::string& cmd, E_RandomEventType type, int32_t totalYield, int32_t maxYield);

 private:
  void CalcCoinShow();
  engine::Routine ShowCloseButton();
  bool mResolved = false;
};
