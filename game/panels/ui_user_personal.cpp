#include "game/panels/ui_user_personal.h"

#include <filesystem>

#include "engine/clipboard.h"
#include "engine/log.h"
#include "engine/open_url.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/toggle.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/core/player_notice.h"
#include "game/core/save_transfer.h"
#include "game/farm/farm_kit.h"
#include "game/scenes/loading_scene.h"
#include "game/services/audio_manager.h"
#include "game/panels/panel_popup.h"

void UIUserPersonal::Start() {
  GameCtrl::AddBtnListener(transform());
  OnValueChanged();
}

// Adds listeners without removing earlier ones, so a second call would make each change reach
// AudioManager twice.
void UIUserPersonal::OnValueChanged() {
  if (tgEffect) tgEffect->onValueChanged.AddListener([](bool on) { AudioManager::Instance().SetSoundOpen(on); });
  if (tgMusic)
    tgMusic->onValueChanged.AddListener([](bool on) { AudioManager::Instance().SetMusicOpen(on, true); });
}

void UIUserPersonal::Open() {
  mClosing = false;
  PanelPopup::Open(*this, PanelPopup::Touch::Free);
  AudioManager& audio = AudioManager::Instance();
  if (tgMusic) tgMusic->SetIsOnWithoutNotify(audio.canPlayMusic);
  if (tgEffect) tgEffect->SetIsOnWithoutNotify(audio.canPlaySound);
}

void UIUserPersonal::Close() {
  if (mClosing) return;
  mClosing = true;
  const engine::Ref<UIUserPersonal> self(this);
  PanelPopup::Close(*this, PanelPopup::Touch::Free, [self] {
    if (self) self->mClosing = false;
  });
}

void UIUserPersonal::OnBtnClick(engine::Transform* trsTarget) {
  if (trsTarget == nullptr) return;
  const std::string& name = trsTarget->name();
  if (name == "userAgreement")
    OpenDoc(kAgreementDoc);
  else if (name == "userPrivacy")
    OpenDoc(kPrivacyDoc);
  else if (name == "btnExport")
    ExportToClipboard();
  else if (name == "btnImport")
    ImportFromClipboard();
  else if (name == "btnClose")
    Close();
}

std::string UIUserPersonal::ExportToClipboard() {
  // What the store holds is what moves: the record is saved at every change.
  const std::string line = SaveTransfer::ExportStored();
  std::string tip;
  if (line.empty())
    tip = SaveTransfer::kNothingToExport;
  else if (!engine::Clipboard::SetText(line))
    tip = "无法写入剪贴板，存档未导出";
  else
    tip = SaveTransfer::kExported;
  FarmKit::ShowMsg(tip);
  return tip;
}

std::string UIUserPersonal::ImportFromClipboard() {
  const std::string line = engine::Clipboard::GetText().value_or("");
  DataSave record;
  const SaveTransfer::Outcome outcome = line.size() > 64 * 1024
                                            ? SaveTransfer::Outcome::Damaged
                                            : SaveTransfer::Import(line, App::ConfigManager(), record);
  const std::string tip = SaveTransfer::Message(outcome);
  if (outcome != SaveTransfer::Outcome::Imported) {
    FarmKit::ShowMsg(tip);
    return tip;
  }
  // The whole game starts again from the stored record, through the loading screen, as at a start;
  // the farm shows the tip when it is up.
  PlayerNotice::Post(tip);
  App::GameCtrl().dialogNums = 0;
  engine::SceneManager::LoadScene(LoadingScene::kName);
  return tip;
}

namespace {
std::string DocUrl(const char* path) {
  const auto file = engine::Resources::FindFile(path);
  if (!file) {
    engine::Log::Error(std::string("UIUserPersonal: missing document ") + path);
    return {};
  }
  // A file link needs a full path, so the found path is made absolute and its "." and ".." steps
  // are folded away.
  return engine::OpenUrl::FileUrl(std::filesystem::absolute(*file).lexically_normal().string());
}
}  // namespace

std::string UIUserPersonal::UserAgreementUrl() { return DocUrl(kAgreementDoc); }
std::string UIUserPersonal::PrivacyPolicyUrl() { return DocUrl(kPrivacyDoc); }

void UIUserPersonal::OpenDoc(const char* path) {
  const std::string url = DocUrl(path);
  if (url.empty() || engine::OpenUrl::Open(url)) return;
  // Nothing on this machine opens the link: the player is told where the document lies instead.
  // The folder and the file on lines of their own, so a long location stays on the tip.
  const auto file = engine::Resources::FindFile(path);
  if (!file) return;
  const std::filesystem::path where = std::filesystem::absolute(*file).lexically_normal();
  FarmKit::ShowMsg(std::string(kNoOpenerMsg) + "\n" + where.parent_path().string() + "/\n" + where.filename().string());
}
