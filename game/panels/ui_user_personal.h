#pragma once
// The personal page opened from the HUD's avatar ("headerMask"): the music and sound switches,
// bound to AudioManager, and the links to the user agreement and the privacy policy, which are
// documents shipped with the game (assets/docs/) opened in the system browser; "btnExport" copies the
// farm to the clipboard as one line of text and "btnImport" loads such a line from it, with a
// message tip for each outcome.
#include <string>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/btn_click_receiver.h"

class UIUserPersonal : public engine::ComponentOf<UIUserPersonal, BtnClickReceiver> {
 public:
  static constexpr const char* kAgreementDoc = "docs/user_agreement";  // resource paths
  static constexpr const char* kPrivacyDoc = "docs/privacy_policy";
  // Shown before the document's location when no program opens links.
  static constexpr const char* kNoOpenerMsg = "无法打开链接，文档在：";

  // Shown as the scene builds them; nothing here sets them.
  engine::Image* imgHeader = nullptr;
  engine::Text* txtUserName = nullptr;
  engine::Text* txtUserId = nullptr;
  engine::Text* txtVersion = nullptr;
  engine::Toggle* tgMusic = nullptr;
  engine::Toggle* tgEffect = nullptr;

  void Start() override;
  // Pops the page up (no touch lock), counts it as an open dialog and shows the current settings.
  void Open();
  // Pops it down; when that ends the dialog count drops and the page is hidden.
  void Close();
  void OnBtnClick(engine::Transform* trsTarget) override;
  // Subscribes the two check boxes to the audio settings.
  void OnValueChanged();

  // The two save buttons; each returns the tip it showed.
  std::string ExportToClipboard();
  std::string ImportFromClipboard();

  // file:// links of the shipped documents; empty (logged) when the file is missing.
  static std::string UserAgreementUrl();
  static std::string PrivacyPolicyUrl();

  void RemapReferences(engine::ReferenceRemapper& r) override {
    r(imgHeader);
    r(txtUserName);
    r(txtUserId);
    r(txtVersion);
    r(tgMusic);
    r(tgEffect);
  }

 private:
  static void OpenDoc(const char* path);
  // A second tap on "btnClose" while the page shrinks would count the dialog closed twice.
  bool mClosing = false;
};
