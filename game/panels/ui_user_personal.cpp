#include "game/panels/ui_user_personal.h"

#include <filesystem>

#include "engine/log.h"
#include "engine/open_url.h"
#include "engine/resources.h"
#include "engine/ui/toggle.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/farm/farm_kit.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_alert_open.h"

void UIUserPersonal::Start() {
  GameCtrl::AddBtnListener(transform());
  OnValueChanged();
}

void UIUserPersonal::OnValueChanged() {
  if (tgEffect) tgEffect->onValueChanged.AddListener([](bool on) { AudioManager::Instance().SetSoundOpen(on); });
  if (tgMusic)
    tgMusic->onValueChanged.AddListener([](bool on) { AudioManager::Instance().SetMusicOpen(on, true); });
}

void UIUserPersonal::Open() {
  mClosing = false;
  if (auto* alert = GetComponent<UIAlertOpen>()) alert->Open(E_AlertOpenType::Scale);
  App::GameCtrl().dialogNums += 1;
  AudioManager& audio = AudioManager::Instance();
  if (tgMusic) tgMusic->SetIsOnWithoutNotify(audio.canPlayMusic);
  if (tgEffect) tgEffect->SetIsOnWithoutNotify(audio.canPlaySound);
}

void UIUserPersonal::Close() {
  if (mClosing) return;
  mClosing = true;
  const engine::Ref<UIUserPersonal> self(this);
  auto done = [self] {
    App::GameCtrl().dialogNums -= 1;
    if (self) {
      self->mClosing = false;
      self->gameObject()->SetActive(false);
    }
  };
  if (auto* alert = GetComponent<UIAlertOpen>())
    alert->Close(done);
  else
    done();
}

void UIUserPersonal::OnBtnClick(engine::Transform* trsTarget) {
  if (trsTarget == nullptr) return;
  const std::string& name = trsTarget->name();
  if (name == "userAgreement")
    OpenDoc(kAgreementDoc);
  else if (name == "userPrivacy")
    OpenDoc(kPrivacyDoc);
  else if (name == "btnClose")
    Close();
}

namespace {
std::string DocUrl(const char* path) {
  const auto file = engine::Resources::FindFile(path);
  if (!file) {
    engine::Log::Error(std::string("UIUserPersonal: missing document ") + path);
    return {};
  }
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
