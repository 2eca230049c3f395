#pragma once
// The speed-up dialog, the game's advert reward: its button cuts `adReduceTime` seconds from every
// growing crop (the farm grants it on ADShow) and closes. The close button shows only after 2 s.
#include "engine/object.h"
#include "game/core/btn_click_receiver.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UISpeedUp : public engine::ComponentOf<UISpeedUp, BtnClickReceiver> {
 public:
  engine::Text* txtDesc = nullptr;
  engine::Text* txtTime = nullptr;
  engine::Image* imgBtnClose = nullptr;

  void Start() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Open();
  void Close();
  void BtnAd();
  void OnBtnClick(engine::Transform* trsTarget) override;

 private:
  // A second tap while the close animation runs would grant the boost again and count the
  // dialog down twice.
  bool mClosing = false;
};
