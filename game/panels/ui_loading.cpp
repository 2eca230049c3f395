/*
 * Starts the game's services, then loads the farm scene with its activation held back. LoadGame
 * polls the load once a frame and fills the bar; when loading is ready it either lets the scene in
 * or shows the login panel. In that second case the loop keeps running until OnBtnClick allows the
 * activation.
 */
#include "game/panels/ui_loading.h"

#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/farm/msg_tip.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"

void UILoading::Start() {
  App::Init();
  if (trsWxRoot) trsWxRoot->gameObject()->SetActive(false);
  if (trsImgBarRoot) trsImgBarRoot->gameObject()->SetActive(true);
  if (tgAgreement) tgAgreement->SetIsOnWithoutNotify(false);
  // LoadGame sets mAysncLoad before its first wait, and the hand-over callback below is attached
  // only if it is set, so this call has to come first.
  StartRoutine(LoadGame());
  old = engine::Clock::LocalTicks();
  // The screen is gone when the farm takes over: the line keeps its own copy of the start time.
  if (mAysncLoad) mAysncLoad->OnCompleted([started = old] { LogHandOver(started); });
  GameCtrl::AddBtnListener(transform());
}

engine::Routine UILoading::LoadGame() {
  mAysncLoad = engine::SceneManager::LoadSceneAsync(kGameScene);
  if (!mAysncLoad) co_return;  // no farm scene registered: logged by the scene manager
  mAysncLoad->allowSceneActivation = false;
  while (!mAysncLoad->isDone()) {
    // Progress of 0.9 counts as fully loaded while activation is held back; the bar then jumps to
    // full.
    if (mAysncLoad->progress() < 0.9f) {
      if (imgBar) imgBar->fillAmount = mAysncLoad->progress();
    } else {
      if (imgBar) imgBar->fillAmount = 1;
      if (App::GameCtrl().gameMode() == E_GameMode::White) {
        mAysncLoad->allowSceneActivation = true;
      } else {
        if (trsWxRoot) trsWxRoot->gameObject()->SetActive(true);
        if (trsImgBarRoot) trsImgBarRoot->gameObject()->SetActive(false);
      }
    }
    co_await engine::NextFrame();
  }
}

void UILoading::OnBtnClick(engine::Transform* trsTraget) {
  if (trsTraget == nullptr || trsTraget->name() != "btnLogin") return;
  // A missing check box counts as not agreed, so the tap is refused with a message.
  if (tgAgreement && tgAgreement->isOn()) {
    AudioManager::Instance().Play("click", 1, false);
    if (mAysncLoad) mAysncLoad->allowSceneActivation = true;
  } else {
    AudioManager::Instance().Play("unClick", 1, false);
    ShowMsg("请勾选用户协议!");
  }
}

void UILoading::LogHandOver(int64_t started) {
  // Ticks are turned into milliseconds by whole division: at 10,000,000 ticks a second, 25,000,000
  // ticks give 2500 ms.
  const int64_t ms = (engine::Clock::LocalTicks() - started) / (engine::Clock::kTicksPerSecond / 1000);
  engine::Log::Info("loading screen done after " + std::to_string(ms) + " ms");
}

void UILoading::ShowMsg(const std::string& msg) {
  UIManager* windows = UIManager::Instance.get();
  MsgTip* tip = windows ? windows->GetWindow<MsgTip>(true) : nullptr;
  if (tip == nullptr) {
    engine::Log::Warning("UILoading: no message tip for \"" + msg + "\"");
    return;
  }
  tip->Msg(msg);
}
