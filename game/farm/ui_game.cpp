/*
 * Runs the farm's HUD. Awake publishes the scene references through GameCtrl, and Start connects
 * the tips, fills the title and task texts, subscribes to their change events and checks the time
 * spent away. From then on Update drives two countdowns, the last-online record and the random
 * event, while button taps arrive in OnBtnClick and are told apart by object name. The dialog
 * count in GameCtrl is shared with the panels and holds random events back while one is open.
 */
#include "game/farm/ui_game.h"

#include <fmt/format.h>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_atlas_frame.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/core/player_notice.h"
#include "game/core/save_manager.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/farm/tip_manager.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_land_up.h"
#include "game/panels/ui_offline.h"
#include "game/panels/ui_random_event.h"
#include "game/panels/ui_seed_up.h"
#include "game/panels/ui_sign.h"
#include "game/panels/ui_user_personal.h"
#include "game/ui/ui_atlas_frame.h"

using KivEvents::GameEvents;
using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

// Each raw pointer field of the class is passed through here, so a new one needs its own line as
// well.
void UIGame::RemapReferences(engine::ReferenceRemapper& r) {
  r(canvasGame);
  r(cam);
  r(trsHeaderRoot);
  r(imgHeader);
  r(atlasFrameTitle);
  r(txtTitleLv);
  r(txtTitle);
  r(txtTitleLvPg);
  r(trsMoneyRoot);
  r(trsCoinRoot);
  r(trsCoinTipRoot);
  r(txtMoney);
  r(trsTaskRoot);
  r(goGainEffect);
  r(txtTask);
  r(trsMsgRoot);
}

// HandleTaskComplete later reads the coin root back from GameCtrl, and TipManager falls back on
// uigame as the host of its delayed coin tips.
void UIGame::Awake() {
  GameCtrl& ctrl = App::GameCtrl();
  ctrl.trsCoinRoot = trsCoinRoot;
  ctrl.trsCoinTipRoot = trsCoinTipRoot;
  ctrl.canvasGame = canvasGame;
  ctrl.worldCamera = cam;
  ctrl.uigame = this;
}

void UIGame::Start() {
  FarmKit::PlayBGM("m_hall");
  GameCtrl::AddBtnListener(transform());
  // Set before the notices below, because ShowMsg parents each tip to trsRoot.
  TipManager::Instance().trsRoot = trsMsgRoot;
  // What the start-up found out about the saved game (restored from a backup, not kept) is told now.
  for (const std::string& notice : PlayerNotice::TakeAll()) TipManager::Instance().ShowMsg(notice);
  if (goGainEffect) goGainEffect->SetActive(false);
  RefreshTitleInfo();
  RefreshTaskInfo();
  AddEventListener();
  // One setting serves two units: as seconds between last-online records and as minutes for the
  // offline dialog. With 5, the time is recorded every 5 s and the dialog needs more than 300 s
  // away.
  const int32_t interval = App::ConfigManager().csvConfig.offlineInterval;
  timeRecordInterval = static_cast<float>(interval);
  const int64_t s = App::GameCtrl().CheckOfflineGain();
  if (IsOfflineDialogDue(s, interval)) {
    engine::Log::Info("offline dialog due: " + std::to_string(s) + " s");
    if (auto* dialog = FarmKit::GetWindow<UIOffline>(true)) {
      // Both fields are set before Open, so whatever the dialog does to the flag while opening is
      // not overwritten afterwards. If the window cannot be had, they keep their defaults and
      // recording goes on as usual.
      offlineDialogSeconds = s;
      offlineGainUnpaid = true;
      dialog->Open(s);
    }
  }
}

void UIGame::Open() {
  RefreshTitleInfo();
  RefreshTaskInfo();
}

void UIGame::AddEventListener() {
  GlobalEvent::Addlistener(UIEvenets::TaskPgRefresh, this, &UIGame::TaskPgRefresh);
  GlobalEvent::Addlistener(UIEvenets::PrestigeDirty, this, &UIGame::PrestigeDirty);
}

void UIGame::Update() {
  // The countdown starts at 1, so the first record falls due after about a second and the later
  // ones after timeRecordInterval. An interval of 0 ends the recording after that first one.
  if (timeRecordCur > 0) {
    timeRecordCur -= engine::Time::deltaTime;
    if (timeRecordCur <= 0) {
      timeRecordCur = timeRecordInterval;
      // Only the write is skipped while the gain is unpaid; the countdown keeps running, so
      // recording resumes at the next tick after the flag is cleared.
      if (!offlineGainUnpaid) App::DataManager().OfflineTimeDirty();
    }
  }
  RandomEventTrigger();
}

void UIGame::OpenRandomEvent(E_RandomEventType type) {
  if (auto* dialog = FarmKit::GetWindow<UIRandomEvent>(true)) dialog->Open(type);
}

// Works in two steps: the countdown raises isRandomEvent, and a later frame consumes it. Both
// steps need dialogNums to be 0, so an open dialog freezes the countdown and keeps a raised event
// pending. Nothing here restarts the countdown once it has run out.
void UIGame::RandomEventTrigger() {
  GameCtrl& ctrl = App::GameCtrl();
  if (isRandomEvent && ctrl.dialogNums == 0) {
    engine::Log::Info(std::string("trigger RandomEvent ") + (isRandomEvent ? "True" : "False") +
                      std::to_string(ctrl.dialogNums));
    isRandomEvent = false;
    // With isLandSeedEmpty set, the SellRice dialog takes the place of the draw below.
    if (App::DataManager().isLandSeedEmpty) {
      OpenRandomEvent(E_RandomEventType::SellRice);
      return;
    }
    const auto type = static_cast<E_RandomEventType>(engine::Random::Range(2, 3));
    // The two named cases open no window: they set isRandomBirdEvent first, so listeners already
    // see it, and leave the rest to whoever handles the dispatched event. Other types go to the
    // dialog.
    switch (type) {
      case E_RandomEventType::Deinsectization:
        FarmKit::PlaySound("bugFly");
        ctrl.isRandomBirdEvent = true;
        GlobalEvent::Dispatcher(GameEvents::RandomEvent_DeinsectizationEnter);
        break;
      case E_RandomEventType::DiveBird:
        FarmKit::PlaySound("birdFly");
        ctrl.isRandomBirdEvent = true;
        GlobalEvent::Dispatcher(GameEvents::RandomEvent_DiveBirdEnter);
        break;
      default:
        OpenRandomEvent(type);
        break;
    }
  } else if (ctrl.timeRandomEventCur > 0 && ctrl.dialogNums == 0) {
    ctrl.timeRandomEventCur -= engine::Time::deltaTime;
    if (ctrl.timeRandomEventCur <= 0 && engine::Random::value() < 1.5f) isRandomEvent = true;
  }
}

void UIGame::RefreshTitleInfo() {
  const ConfigManager& config = App::ConfigManager();
  const auto* t = config.PreHonourTitle();
  if (!t) return;
  if (txtTitle) txtTitle->SetText(t->name);
  if (txtTitleLvPg) {
    if (config.IsHonourTitleMaxLv(t->id)) {
      txtTitleLvPg->SetText("Max");
    } else {
      const int32_t need = config.prestigeNeed;
      // Progress counts from the current title's own prestige. Multiplying before the integer
      // division keeps the fraction: prestige 350, title at 300 and need 200 give 50 * 100 / 200 =
      // 25, where dividing first would give 0. A need of 0 shows 0%.
      const int32_t pg = need != 0 ? (App::DataManager().Data().prestige - t->prestige) * 100 / need : 0;
      txtTitleLvPg->SetText(fmt::format("{0}%", pg));
    }
  }
  // Title ids start at 0: the text shows id + 1, while the frame index takes the id as it is.
  if (txtTitleLv) txtTitleLv->SetText(std::to_string(t->id + 1));
  if (atlasFrameTitle) atlasFrameTitle->SetIndex(t->id);
}

void UIGame::RefreshTaskInfo() {
  const DataSave& data = App::DataManager().Data();
  // A seed id of -1 means there is no task, so the bar is hidden and isTaskComplete stays as it
  // was.
  if (data.taskSeedId == -1) {
    if (trsTaskRoot) trsTaskRoot->gameObject()->SetActive(false);
    return;
  }
  if (trsTaskRoot) trsTaskRoot->gameObject()->SetActive(true);
  const auto* seed = App::ConfigManager().GetSeedBaseById(data.taskSeedId);
  const std::string name = seed ? seed->name : std::string();
  int32_t g = data.taskGainValue;
  const int32_t n = data.taskTargetValue;
  std::string suffix;
  // This comparison sets isTaskComplete, the flag that decides whether a tap on the bar pays. A
  // surplus is cut for display only: 12 of 10 reads 10/10, and the saved count is untouched.
  if (g < n) {
    GlobalEvent::Dispatcher(UIEvenets::RedDot_TaskDirty);
    isTaskComplete = false;
    suffix = "\n<color=red>({0}/{1})</color>";
  } else {
    isTaskComplete = true;
    GlobalEvent::Dispatcher(UIEvenets::RedDot_TaskDirty);
    suffix = "\n<color=green>({0}/{1})</color>";
    g = n;
  }
  if (txtTask) txtTask->SetText(fmt::format(fmt::runtime(name + suffix), g, n));
}

void UIGame::HandleTaskComplete() {
  if (!isTaskComplete) {
    FarmKit::PlaySound("unClick");
    return;
  }
  // Cleared before anything is paid, so a second tap gets the refusal sound until RefreshTaskInfo
  // finds a finished task again.
  isTaskComplete = false;
  DataManager& dm = App::DataManager();
  // The reward and the bar's position are taken first, since RefresCurTask moves the saved data on
  // to the next task while the tip and flying coins still belong to this one.
  const int32_t r = dm.Data().taskRewardValue;
  const engine::Vector3 taskPos = trsTaskRoot ? trsTaskRoot->position() : engine::Vector3();
  {
    // The reward and the next task reach the store together: a kill between them must not leave a
    // finished task to be paid again after the restart.
    DataManager::SaveBatch cashIn(dm);
    dm.CoinDirty(r);
    // 100 left of the bar's anchor as ever, but from above the bar: rising from the bar's foot, the
    // tip covered the task's name.
    FarmKit::CoinTip(r, FarmKit::tipRoot(), taskPos + engine::Vector3(-100, kTaskTipLift, 0), 1.2f, 0.01f);
    dm.BatchStep("UIGame: reward paid, next task not yet drawn");
    App::RefresCurTask();
    dm.TaskDirty();
  }
  // Runs after the batch's scope has closed, so the bar shows the new task.
  RefreshTaskInfo();
  StartRoutine(TaskGainEffect());
  FarmKit::PlaySound("taskCompleted");
  engine::Transform* coinRoot = App::GameCtrl().trsCoinRoot.get();
  FarmKit::FlyTag(6, taskPos, coinRoot ? coinRoot->position() : engine::Vector3(), FarmKit::tipRoot(), {100, 100, 0},
                  this);
}

engine::Routine UIGame::TaskGainEffect() {
  // Held as a Ref and tested again after the wait, because the effect object may be gone by then.
  engine::Ref<engine::GameObject> fx = goGainEffect;
  if (fx) fx->SetActive(true);
  co_await engine::WaitForSeconds(1.0f);
  if (fx) fx->SetActive(false);
}

// The click sound plays for every button, even for a name that matches no branch; a tap on an
// unfinished task adds the refusal sound to it.
void UIGame::OnBtnClick(engine::Transform* trsTarget) {
  FarmKit::PlaySound("click");
  const std::string& name = trsTarget->name();
  if (name == "taskRoot") {
    HandleTaskComplete();
  } else if (name == "btnInitData") {
    SaveManager::Instance().Init();
  } else if (name == "headerMask") {
    if (auto* page = FarmKit::GetWindow<UIUserPersonal>(true)) page->Open();
  } else if (name == "seedRoot") {
    if (auto* panel = FarmKit::GetWindow<UISeedUp>(true)) panel->Open();
  } else if (name == "landRoot") {
    if (auto* panel = FarmKit::GetWindow<UILandUp>(true)) panel->Open();
  } else if (name == "houseRoot" || name == "btnTitleRoot") {
    if (auto* panel = FarmKit::GetWindow<UIEstate>(true)) panel->Open();
  } else if (name == "signRoot") {
    if (auto* sign = FarmKit::GetWindow<UISign>(true)) sign->Open();
  }
}
