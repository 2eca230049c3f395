#pragma once
// The farm's heads-up display: honour title and progress, the coin counter, the harvest task and
// its reward, the panel buttons, the periodic last-online record, the offline check at start and
// the random-event trigger. It hands its scene references to GameCtrl when it is created.
#include <cstdint>

#include "engine/object.h"
#include "game/core/btn_click_receiver.h"
#include "game/farm/e_random_event_type.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Text;
}  // namespace engine
class UIAtlasFrame;

class UIGame : public engine::ComponentOf<UIGame, BtnClickReceiver> {
 public:
  // The task reward tip starts this far above the task bar's anchor, its foot: the bar's height
  // and half a tip, so it rises over the farm instead of over the task's name.
  static constexpr float kTaskTipLift = 156;
  engine::Canvas* canvasGame = nullptr;
  engine::Camera* cam = nullptr;
  engine::Transform* trsHeaderRoot = nullptr;
  engine::Image* imgHeader = nullptr;
  UIAtlasFrame* atlasFrameTitle = nullptr;  // frame index = title id
  engine::Text* txtTitleLv = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Text* txtTitleLvPg = nullptr;
  engine::Transform* trsMoneyRoot = nullptr;
  engine::Transform* trsCoinRoot = nullptr;
  engine::Transform* trsCoinTipRoot = nullptr;
  engine::Text* txtMoney = nullptr;
  engine::Transform* trsTaskRoot = nullptr;
  engine::GameObject* goGainEffect = nullptr;
  engine::Text* txtTask = nullptr;
  engine::Transform* trsMsgRoot = nullptr;
  float timeRecordInterval = 1;
  float timeRecordCur = 1;
  bool isRandomEvent = false;
  bool isTaskComplete = false;

  // The seconds away the offline dialog opened with at start (-1: it did not open).
  int64_t offlineDialogSeconds = -1;
  // While the offline gain is unpaid the last-online time is held back: writing it would lose the
  // gain to a kill before the payment. The dialog writes it with the payment and clears this.
  bool offlineGainUnpaid = false;
  // More than `offlineInterval` minutes away opens the offline-earnings dialog.
  static bool IsOfflineDialogDue(int64_t seconds, int32_t offlineInterval) {
    return seconds > static_cast<int64_t>(offlineInterval) * 60;
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapReferences(engine::ReferenceRemapper& r) override;

  void Open();
  void OnBtnClick(engine::Transform* trsTarget) override;
  void AddEventListener();
  void RefreshTitleInfo();
  void RefreshTaskInfo();
  void HandleTaskComplete();

 private:
  void TaskPgRefresh() { RefreshTaskInfo(); }
  void PrestigeDirty() { RefreshTitleInfo(); }
  void RandomEventTrigger();
  void OpenRandomEvent(E_RandomEventType type);
  engine::Routine TaskGainEffect();
};
