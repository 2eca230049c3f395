/*
 * Tests the controller that sits beside an audio source and applies the sound switch, a random
 * clip and a random pitch to it. Speaker() builds such a pair inactive and then switches it on,
 * because the controller picks up its source and starting values as it comes alive. Enabled
 * controllers are registered in a static list, through which AudioManager's sound switch reaches
 * them all; the mute flag is static too and is reset before each test.
 */
#include "game/services/audio_source_ctrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/silent_audio_backend.h"
#include "engine/testing.h"
#include "game/services/audio_manager.h"
#include "game/util/my_random.h"

namespace {
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

class AudioSourceCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Audio::UseSilent();
    AudioSourceCtrl::IsMuteAll = false;
    // A fixed seed makes the random picks the same in every run.
    KivUtils::MyRandom::SetSeed(7);
  }
  void TearDown() override {
    engine::GameLoop::ResetWorld();
    engine::Audio::Shutdown();
  }
  static engine::SilentAudioBackend& silent() {
    return dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend());
  }

  // A scene object with a source and a controller beside it, set up before it comes alive.
  AudioSourceCtrl* Speaker(bool autoPlay, const char* clip = "audio/se/bugFly") {
    GameObject* go = GameObject::Create("speaker", nullptr, false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Load(clip);
    // A pitch other than the usual 1 shows that the controller remembers the source's own value.
    source->SetPitch(1.5f);
    auto* ctrl = go->AddComponent<AudioSourceCtrl>();
    ctrl->autoPlay = autoPlay;
    go->SetActive(true);
    return ctrl;
  }

  engine::TestWorld world;
  engine::ScopedMemoryPrefs prefs;
};

TEST_F(AudioSourceCtrlTest, TakesTheSourceBesideItAndSetsItUp) {
  // Set before the speaker exists, so the controller must take over the current state and not wait
  // for the next change.
  AudioSourceCtrl::IsMuteAll = true;
  AudioSourceCtrl* quiet = Speaker(false);
  ASSERT_TRUE(quiet->audioSource);
  EXPECT_EQ(quiet->audioSource.get(), quiet->GetComponent<AudioSource>());
  EXPECT_TRUE(quiet->audioSource->mute());
  EXPECT_FLOAT_EQ(quiet->initalPitch, 1.5f);
  // Whether it plays at the start is decided by autoPlay alone; with this flag left on, the source
  // could start by itself.
  EXPECT_FALSE(quiet->audioSource->playOnAwake);

  AudioSourceCtrl* loud = Speaker(true);
  world.Frame();
  EXPECT_FALSE(quiet->audioSource->isPlaying());
  EXPECT_TRUE(loud->audioSource->isPlaying()) << "autoPlay plays when the object comes into being";
}

TEST_F(AudioSourceCtrlTest, SoundSwitchMutesEveryEnabledControllerAtOnce) {
  AudioSourceCtrl* a = Speaker(true);
  AudioSourceCtrl* b = Speaker(true);
  AudioSourceCtrl* off = Speaker(true);
  // Disabling takes the controller off the list, so the switch below passes it by.
  off->SetEnabled(false);
  world.Frame();
  AudioManager& am = AudioManager::Instance();
  am.SetSoundOpen(false);
  EXPECT_TRUE(AudioSourceCtrl::IsMuteAll);
  EXPECT_TRUE(a->audioSource->mute());
  EXPECT_TRUE(b->audioSource->mute());
  EXPECT_FALSE(off->audioSource->mute()) << "a disabled controller is not registered";
  EXPECT_TRUE(a->audioSource->isPlaying()) << "what sounds is not stopped, only muted";
  am.SetSoundOpen(true);
  EXPECT_FALSE(a->audioSource->mute());
  EXPECT_FALSE(b->audioSource->mute());
}

TEST_F(AudioSourceCtrlTest, ACallbackOfADestroyedSourceIsSafe) {
  AudioSourceCtrl* ctrl = Speaker(false);
  engine::Destroy(ctrl->audioSource.get());
  // Lets the destruction finish, after which the controller's reference reads as empty.
  world.Frame();
  EXPECT_FALSE(ctrl->audioSource);
  AudioSourceCtrl::NotifySoundSettings(true);  // the controller is still registered; its source is gone
  // Nothing is asserted for these calls: the test passes if they return without touching the lost
  // source.
  ctrl->Play();
  ctrl->Stop();
}

TEST_F(AudioSourceCtrlTest, PlayPicksAClipAndAPitchAtRandom) {
  AudioSourceCtrl* ctrl = Speaker(false);
  ctrl->clips = {AudioClip::Load("audio/se/click"), AudioClip::Load("audio/se/unClick"),
                 AudioClip::Load("audio/se/seed")};
  ctrl->randomPitch = 0.2f;
  // The loop runs no frames, so the previous clip is still sounding at each turn, and without this
  // flag the later plays would be ignored.
  ctrl->multiPlay = true;
  world.Frame();
  std::set<std::string> played;
  for (int i = 0; i < 60; ++i) {
    ctrl->Play();
    played.insert(ctrl->audioSource->clip->name());
    const float pitch = ctrl->audioSource->pitch();
    // The range is 1.5 times 0.8 to 1.2, that is 1.2 to 1.8. Scaling the current pitch instead of
    // the initial one could drift out of it over 60 plays.
    ASSERT_GE(pitch, 1.5f * 0.8f - 1e-5f);
    ASSERT_LE(pitch, 1.5f * 1.2f + 1e-5f);
  }
  // If the picks are even, the chance that 60 of them miss one of the three clips is below one in
  // ten billion.
  EXPECT_EQ(played, (std::set<std::string>{"click", "unClick", "seed"}));
}

TEST_F(AudioSourceCtrlTest, WithoutMultiPlayASoundingSourceIsNotRestarted) {
  AudioSourceCtrl* ctrl = Speaker(false);
  world.Frame();
  ctrl->Play();
  ctrl->Play();
  // The second call finds the source sounding and starts no new voice.
  EXPECT_EQ(silent().voices().size(), 1u);
  ctrl->multiPlay = true;
  ctrl->Play();
  EXPECT_EQ(silent().voices().size(), 2u);
  EXPECT_TRUE(silent().voices()[0].stopped) << "a restart replaces the voice";
  ctrl->Stop();
  EXPECT_FALSE(ctrl->audioSource->isPlaying());
}

TEST_F(AudioSourceCtrlTest, WithoutASourceItSaysSo) {
  engine::LogCapture log;
  GameObject* go = GameObject::Create("bare", nullptr, false);
  auto* ctrl = go->AddComponent<AudioSourceCtrl>();
  go->SetActive(true);
  EXPECT_TRUE(log.Contains("AudioSourceCtrl: no audio source on bare"));
  // Without a source both calls must simply return.
  ctrl->Play();
  ctrl->onAudioSetting(true);
}

}  // namespace
