// The personal page from its window template: the switches show and change the audio settings at
// once, the two links open the shipped documents, closing counts the dialog down once.
#include "game/panels/ui_user_personal.h"

#include <gtest/gtest.h>

#include "game/farm/farm_kit.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/clipboard.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/open_url.h"
#include "engine/pref_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/core/game_state_fixture.h"
#include "game/core/save_manager.h"
#include "game/core/save_transfer.h"
#include "game/scenes/user_info_builder.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"

using engine::GameObject;

namespace {

// Builds the least a window needs: a canvas, a holder for the template and a UIManager that makes
// the page from it. Most taps go through the engine's input at screen positions, so layout and hit
// testing are exercised too. Opened addresses are collected in a list instead of reaching the
// system.
class UserPersonalTest : public GameStateTest {
 protected:
  void SetUp() override {
    // Taps are aimed at screen positions, so the layout needs a fixed size.
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
    GameObject* canvas = GameObject::Create("Canvas", nullptr, false);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    // This holder is never switched on here; it only keeps the template that the page is made
    // from.
    GameObject* templates = GameObject::Create("templates", canvas->transform(), false);
    templates->AddComponent<engine::RectTransform>()->Stretch();
    GameObject* windows = GameObject::Create("UIManager", canvas->transform());
    windows->AddComponent<engine::RectTransform>()->Stretch();
    manager = windows->AddComponent<UIManager>();
    manager->mTemplateList.push_back(BuildUserInfoWindow(templates->transform()));
    // The canvas was created inactive and is switched on last, when the manager already has its
    // template.
    canvas->SetActive(true);
    engine::OpenUrl::SetHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The handler is global and captures this fixture, so it must not outlive the test.
  void TearDown() override { engine::OpenUrl::SetHandler(nullptr); }

  UIUserPersonal* OpenPage() {
    UIUserPersonal* page = manager->GetWindow<UIUserPersonal>(true);
    EXPECT_NE(page, nullptr);
    // ASSERT cannot be used in a function that returns a value, so the null check keeps a failed
    // lookup from being dereferenced.
    if (page) page->Open();
    return page;
  }
  static engine::TapResult Tap(const std::string& name) {
    // Only what the input system reports as tappable is searched, and the first object of that
    // name is tapped.
    for (const engine::Tappable& t : engine::Input::Tappables())
      if (t.object->name() == name) return engine::Input::TapAt(t.screen);
    ADD_FAILURE() << "nothing tappable named " << name;
    return {};
  }

  UIManager* manager = nullptr;
  std::vector<std::string> opened;
};

TEST_F(UserPersonalTest, OpenShowsTheCurrentSettingsWithoutATouchLock) {
  // Set before the page opens, so the boxes have to take their state from the audio manager and
  // not from the template.
  AudioManager::Instance().SetMusicOpen(false, true);
  UIUserPersonal* page = OpenPage();
  EXPECT_FALSE(page->tgMusic->isOn());
  EXPECT_TRUE(page->tgEffect->isOn());
  EXPECT_EQ(App::GameCtrl().dialogNums, 1);
  world.Advance(0.7f);  // the pop-up has finished
  EXPECT_FALSE(manager->mBlocker->activeSelf()) << "the personal page locks no touches";
  EXPECT_FLOAT_EQ(page->transform()->Find("container")->localScale().x, 1.0f);
}

TEST_F(UserPersonalTest, TickingTheBoxesSwitchesMusicAndEffectsAtOnce) {
  OpenPage();
  world.Advance(0.7f);
  AudioManager& audio = AudioManager::Instance();
  Tap("tgMusic");
  EXPECT_FALSE(audio.canPlayMusic);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::KEY_CAN_PLAY_MUSIC, -1), 0);
  Tap("tgEffect");
  EXPECT_FALSE(audio.canPlaySound);
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::KEY_CAN_PLAY_SOUND, -1), 0);
  // A second tap on the same box must switch the music back on, in the manager and in the stored
  // setting alike.
  Tap("tgMusic");
  EXPECT_TRUE(audio.canPlayMusic);
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::KEY_CAN_PLAY_MUSIC, -1), 1);
}

TEST_F(UserPersonalTest, TheLinksOpenTheShippedDocuments) {
  OpenPage();
  world.Advance(0.7f);
  Tap("userAgreement");
  Tap("userPrivacy");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], UIUserPersonal::UserAgreementUrl());
  EXPECT_EQ(opened[1], UIUserPersonal::PrivacyPolicyUrl());
  for (const std::string& url : opened) {
    // rfind with position 0 is a test for the prefix.
    ASSERT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_TRUE(std::filesystem::is_regular_file(url.substr(7))) << url;  // the assets path has no escapes
  }
}

TEST_F(UserPersonalTest, WithoutAnOpenerTheDocumentsLocationIsShown) {
  // Replaces the recording handler from SetUp; false means that nothing could open the address.
  engine::OpenUrl::SetHandler([](const std::string&) { return false; });
  OpenPage();
  world.Advance(0.7f);
  // The counters are not reset here, so the message is counted as a difference.
  const int before = FarmKit::counters().msgs;
  Tap("userPrivacy");
  ASSERT_EQ(FarmKit::counters().msgs, before + 1);
  const std::string& msg = FarmKit::counters().lastMsg;
  EXPECT_EQ(msg.rfind(UIUserPersonal::kNoOpenerMsg, 0), 0u) << msg;
  // The message must name the document, so that the player can find it by hand.
  EXPECT_NE(msg.find("privacy_policy"), std::string::npos) << msg;
}

TEST_F(UserPersonalTest, CloseCountsTheDialogDownOnceAndHidesThePage) {
  UIUserPersonal* page = OpenPage();
  world.Advance(0.7f);
  Tap("btnClose");
  // Called on the page itself while the first close is still running. The count must stay at 1
  // until the animation ends and then fall to 0, not to -1.
  page->Close();  // a second tap while it shrinks
  EXPECT_EQ(App::GameCtrl().dialogNums, 1);
  world.Advance(0.7f);
  EXPECT_EQ(App::GameCtrl().dialogNums, 0);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_TRUE(opened.empty());
  // Opened again: the same window, counted once more.
  EXPECT_EQ(OpenPage(), page);
  EXPECT_EQ(App::GameCtrl().dialogNums, 1);
}

}  // namespace

namespace {
// The save buttons through a clipboard of the test's own: one message tip per outcome.
TEST_F(UserPersonalTest, TheSaveButtonsTellWhatHappened) {
  // An empty optional stands for a clipboard with nothing on it.
  std::optional<std::string> clipboard;
  engine::Clipboard::SetHandlers([&] { return clipboard; },
                                 [&](const std::string& text) {
                                   clipboard = text;
                                   return true;
                                 });
  UIUserPersonal* page = OpenPage();
  // No farm has been stored yet, so the export must report that and leave the clipboard untouched.
  EXPECT_EQ(page->ExportToClipboard(), SaveTransfer::kNothingToExport);
  EXPECT_FALSE(clipboard.has_value());

  DataSave farm;
  farm.coin = 4321;
  SaveManager::Instance().Save("GAME", farm);
  EXPECT_EQ(page->ExportToClipboard(), SaveTransfer::kExported);
  ASSERT_TRUE(clipboard.has_value());
  // The clipboard must hold exactly the text that SaveTransfer builds from the store.
  EXPECT_EQ(*clipboard, SaveTransfer::ExportStored());

  // The raw stored text is kept, so the refused imports can be shown to have changed not a single
  // character of it.
  const std::string stored = engine::Prefs::GetString("GAMEDataSave");
  clipboard.reset();
  // The three imports fail for different reasons, and each must give its own message.
  EXPECT_EQ(page->ImportFromClipboard(), SaveTransfer::Message(SaveTransfer::Outcome::Empty));
  clipboard = "paddy:7:e30=:00000000";
  EXPECT_EQ(page->ImportFromClipboard(), SaveTransfer::Message(SaveTransfer::Outcome::Newer));
  clipboard = std::string(100'000, 'p');
  EXPECT_EQ(page->ImportFromClipboard(), SaveTransfer::Message(SaveTransfer::Outcome::Damaged));
  EXPECT_EQ(engine::Prefs::GetString("GAMEDataSave"), stored) << "nothing changed";
  // The handlers capture a local by reference, so they are removed before it goes out of scope.
  engine::Clipboard::SetHandlers(nullptr, nullptr);
}
}  // namespace
