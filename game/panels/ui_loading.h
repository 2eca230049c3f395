#pragma once
// The loading screen's component: runs the game's start-up, loads the farm scene "Game" in the
// background while the bar fills, and lets it take over; in the Normal game mode it first waits
// for the ticked user agreement and a tap on "btnLogin".
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/core/btn_click_receiver.h"

class UILoading : public engine::ComponentOf<UILoading, BtnClickReceiver> {
 public:
  static constexpr const char* kGameScene = "Game";

  engine::Transform* trsWxRoot = nullptr;      // login panel: agreement check box and "btnLogin"
  engine::Image* imgBar = nullptr;             // progress bar, filled horizontally
  engine::Transform* trsImgBarRoot = nullptr;  // the progress bar group
  engine::Toggle* tgAgreement = nullptr;
  std::shared_ptr<engine::AsyncOperation> mAysncLoad;
  int64_t old = 0;  // local ticks when the screen started, for the log line at the hand-over

  void Start() override;
  engine::Routine LoadGame();
  void OnBtnClick(engine::Transform* trsTraget) override;
  void RemapReferences(engine::ReferenceRemapper& r) override {
    r(trsWxRoot);
    r(imgBar);
    r(trsImgBarRoot);
    r(tgAgreement);
  }

 private:
  static void LogHandOver(int64_t started);
  // MsgTip.Msg on the tip window of the screen's window manager.
  static void ShowMsg(const std::string& msg);
};
