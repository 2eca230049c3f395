/*
 * Tests the audio manager without a sound device: the silent backend records each started sound as
 * a voice, and the tests count voices and read their volume. Time moves only through
 * world.Advance, so clip lengths, delays and fades can be checked at chosen moments. The manager
 * is created by the first Instance() call and reads the stored switches then, so a test that needs
 * a stored value writes it first. Resetting the world drops the manager, which is how a restart is
 * imitated.
 */
#include "game/services/audio_manager.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/silent_audio_backend.h"
#include "engine/sqlite_pref_store.h"
#include "engine/testing.h"
#include "game/services/audio_source_ctrl.h"

namespace {
namespace fs = std::filesystem;
using engine::SilentAudioBackend;

// A fresh world, the silent backend (no device is needed to play) and an empty preference store.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Audio::UseSilent();
    // The flag is static, so a test that turned sound off would otherwise leave it set for the
    // next one.
    AudioSourceCtrl::IsMuteAll = false;
  }
  void TearDown() override {
    // The world goes first, so the audio sources are torn down while the backend still exists.
    engine::GameLoop::ResetWorld();
    engine::Audio::Shutdown();
  }
  // The cast to a reference throws if another backend is installed, so a wrong set-up cannot pass
  // unnoticed.
  static SilentAudioBackend& silent() { return dynamic_cast<SilentAudioBackend&>(engine::Audio::Backend()); }
  // Counts the sounds started from this file, not those still audible: a stopped voice stays in
  // the list with its flag set.
  static size_t VoicesOf(const std::string& file) {
    size_t n = 0;
    for (const auto& v : silent().voices()) n += v.file == file;
    return n;
  }
  // Needs at least one voice, since back() on an empty list is undefined.
  static const SilentAudioBackend::Voice& LastVoice() { return silent().voices().back(); }

  engine::TestWorld world;
  engine::ScopedMemoryPrefs prefs;
};

TEST_F(AudioManagerTest, LivesOnItsOwnObjectWithAnEffectAndAMusicSource) {
  AudioManager& am = AudioManager::Instance();
  EXPECT_EQ(am.gameObject()->name(), "[AudioManager]");
  EXPECT_TRUE(am.gameObject()->dontDestroyOnLoad());
  ASSERT_TRUE(am.curAudioSE && am.curAudioBGM);
  EXPECT_FALSE(am.curAudioSE->loop);
  EXPECT_TRUE(am.curAudioBGM->loop);
  EXPECT_EQ(am.curAudioSE->gameObject(), am.gameObject());
  EXPECT_EQ(&AudioManager::Instance(), &am);
}

// With nothing stored the switches are on. Otherwise only 1 means on: 2 and -1 count as off, so a
// test for "not zero" would be wrong.
TEST_F(AudioManagerTest, StoredSwitchesAreOnOnlyAtOne) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    bool on;
  };
  const Case cases[] = {{"fresh installation", std::nullopt, true},
                        {"stored 1", 1, true},
                        {"stored 0", 0, false},
                        {"stored 2", 2, false},
                        {"stored -1", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the values of the previous case.
    engine::Prefs::DeleteAll();
    if (c.stored) {
      engine::Prefs::SetInt(AudioManager::KEY_CAN_PLAY_SOUND, *c.stored);
      engine::Prefs::SetInt(AudioManager::KEY_CAN_PLAY_MUSIC, *c.stored);
    }
    AudioManager& am = AudioManager::Instance();
    EXPECT_EQ(am.canPlaySound, c.on);
    EXPECT_EQ(am.canPlayMusic, c.on);
    EXPECT_EQ(AudioSourceCtrl::IsMuteAll, !c.on);
    // Without this the next case would get the same manager, which read its switches in this case.
    engine::GameLoop::ResetWorld();
  }
}

TEST_F(AudioManagerTest, StoredVolumesAreReadButNotApplied) {
  engine::Prefs::SetFloat(AudioManager::KEY_AUDIO_SE_VOLUME, 0);
  engine::Prefs::SetFloat(AudioManager::KEY_AUDIO_BGM_VOLUME, 0.25);
  AudioManager& am = AudioManager::Instance();
  // The store holds 0 and 0.25, yet both volumes stay at 1. The play below shows that a stored
  // effect volume of 0 does not keep an effect from starting.
  EXPECT_EQ(am.volumeSE, 1);
  EXPECT_EQ(am.volumeBGM, 1);
  am.Play("click", 1, false);
  EXPECT_EQ(VoicesOf("click.ogg"), 1u);
}

TEST_F(AudioManagerTest, SettingsSurviveARestartThroughTheStore) {
  const fs::path folder = MakeTempFolder("paddy-audio-prefs");
  engine::Prefs::Install(engine::SqlitePrefStore::Open(folder));
  AudioManager::Instance().SetSoundOpen(false);
  AudioManager::Instance().SetMusicOpen(false, true);
  // The fallback -9 cannot be mistaken for a saved value, so 0 proves that the switch was written.
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::KEY_CAN_PLAY_SOUND, -9), 0);
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::KEY_CAN_PLAY_MUSIC, -9), 0);

  // A second run: a new process finds the store on disk and makes the manager anew.
  engine::GameLoop::ResetWorld();
  // Replaces the first SQLite store before the folder is opened again. The argument of the next
  // Install is evaluated while the old store is still in place, so without this line two stores
  // would be open on one folder.
  engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
  engine::Prefs::Install(engine::SqlitePrefStore::Open(folder));
  AudioManager& again = AudioManager::Instance();
  EXPECT_FALSE(again.canPlaySound);
  EXPECT_FALSE(again.canPlayMusic);
  // Only sound is turned on again, so the third run must find the two switches different; one
  // value used for both would fail.
  again.SetSoundOpen(true);

  engine::GameLoop::ResetWorld();
  // Here the new store is opened while the previous one is still installed, so the change above
  // must already be readable from the folder.
  engine::Prefs::Install(engine::SqlitePrefStore::Open(folder));
  EXPECT_TRUE(AudioManager::Instance().canPlaySound);
  EXPECT_FALSE(AudioManager::Instance().canPlayMusic);
  engine::GameLoop::ResetWorld();
  // Puts the SQLite store out of use before its folder is deleted.
  engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
  fs::remove_all(folder);
}

TEST_F(AudioManagerTest, EffectsOverlapAndSoundWithoutADevice) {
  AudioManager& am = AudioManager::Instance();
  am.Play("click", 1, false);
  am.Play("click", 1, false);
  EXPECT_EQ(VoicesOf("click.ogg"), 2u) << "two plays in one frame both sound";
  EXPECT_FALSE(silent().voices()[0].stopped);
  EXPECT_TRUE(am.IsPlayingSE());
  EXPECT_EQ(am.audioClip->name(), "click");
  // The small extra time steps just past the end of the clip.
  world.Advance(am.audioClip->length() + 0.05f);
  EXPECT_FALSE(am.IsPlayingSE()) << "silence still lasts as long as the clip";
}

TEST_F(AudioManagerTest, OnceOnlyEffectWaitsForItsClipLength) {
  AudioManager& am = AudioManager::Instance();
  am.Play("coinFly", 1, true);
  const float length = am.audioClip->length();
  // Above 0.1 s, half a clip is longer than the 0.05 s margin used below. With a length of 0.4 s
  // the ordinary play starts at 0.2 and sounds until 0.6, while the check comes at 0.45: the wait
  // must end with the first play and not be extended by the second.
  ASSERT_GT(length, 0.1f);
  world.Advance(length * 0.5f);
  am.Play("coinFly", 1, true);
  EXPECT_EQ(VoicesOf("coinFly.ogg"), 1u) << "still sounding: ignored";
  am.Play("coinFly", 1, false);
  EXPECT_EQ(VoicesOf("coinFly.ogg"), 2u) << "an ordinary play is not held back";
  world.Advance(length * 0.5f + 0.05f);
  EXPECT_TRUE(am._cacheTags.empty());
  am.Play("coinFly", 1, true);
  EXPECT_EQ(VoicesOf("coinFly.ogg"), 3u);
}

TEST_F(AudioManagerTest, MissingEffectsLogOnlyWhenPlayedDirectly) {
  AudioManager& am = AudioManager::Instance();
  engine::LogCapture log;
  am.Play("nope", 1, false);
  EXPECT_TRUE(log.Contains("Audio Loaded Failed:nope"));
  log.Clear();
  am.PlayAtPoint("nope", {1, 2, 0});
  am.PlayBGM("nope", 1, false, 0.5f);
  EXPECT_TRUE(log.lines().empty());
  // The name is recorded even though no clip was found and nothing plays.
  EXPECT_EQ(am.curMusicName, "nope");
  EXPECT_FALSE(am.curAudioBGM->isPlaying());
  EXPECT_TRUE(silent().voices().empty());
}

TEST_F(AudioManagerTest, PlayAtPointMakesAOneOffSound) {
  AudioManager& am = AudioManager::Instance();
  // The sound gets an object of its own at the given position, which is why the manager's effect
  // source stays idle.
  am.PlayAtPoint("seed", {2, 3, 0});
  EXPECT_EQ(VoicesOf("seed.ogg"), 1u);
  engine::GameObject* oneShot = engine::GameObject::Find("OneShotSound");
  ASSERT_TRUE(oneShot);
  EXPECT_EQ(oneShot->transform()->position(), engine::Vector3(2, 3, 0));
  EXPECT_FALSE(am.IsPlayingSE()) << "not on the effect source";
}

TEST_F(AudioManagerTest, SoundOffSilencesEveryEffectOperation) {
  AudioManager& am = AudioManager::Instance();
  am.SetSoundOpen(false);
  am.Play("click", 1, false);
  am.PlayAtPoint("click", {});
  am.DelayPlay(0.1f, "click", 1);
  // Runs past the 0.1 s delay while sound is still off, so the delayed play comes due and is
  // dropped.
  world.Advance(0.2f);
  EXPECT_TRUE(silent().voices().empty());
  am.SetSoundOpen(true);
  am.Play("click", 1, false);
  // Exactly one voice shows that the plays refused earlier were not kept and started later.
  EXPECT_EQ(VoicesOf("click.ogg"), 1u);
}

TEST_F(AudioManagerTest, DelayedPlaysCheckTheSettingWhenTheyFire) {
  AudioManager& am = AudioManager::Instance();
  am.DelayPlay(0.5f, "upgrade", 1);
  am.DelayPlayAtPoint(0.5f, "upgrade_1", {1, 1, 0});
  world.Advance(0.4f);
  EXPECT_TRUE(silent().voices().empty());
  world.Advance(0.2f);
  EXPECT_EQ(VoicesOf("upgrade.ogg"), 1u);
  EXPECT_EQ(VoicesOf("upgrade_1.ogg"), 1u);

  // Sound is on when this is requested and off when it comes due, so the setting has to be read at
  // the later moment. The count stays at the one play from before.
  am.DelayPlay(0.5f, "upgrade", 1);
  am.SetSoundOpen(false);
  world.Advance(0.6f);
  EXPECT_EQ(VoicesOf("upgrade.ogg"), 1u) << "turned off while waiting: nothing sounds";
}

TEST_F(AudioManagerTest, MusicOffAndOnResumesTheSameTrack) {
  AudioManager& am = AudioManager::Instance();
  am.PlayBGM("m_hall", 1, false, 0.5f);
  EXPECT_EQ(am.curMusicName, "m_hall");
  ASSERT_EQ(VoicesOf("m_hall.ogg"), 1u);
  EXPECT_TRUE(LastVoice().loop);
  world.Advance(1);
  am.SetMusicOpen(false, true);
  EXPECT_TRUE(am.curAudioBGM->mute());
  // Muting sets the voice's volume to 0 and leaves it running.
  EXPECT_EQ(LastVoice().volume, 0.0f);
  world.Advance(1);
  am.SetMusicOpen(true, true);
  EXPECT_FALSE(am.curAudioBGM->mute());
  EXPECT_EQ(LastVoice().volume, 1.0f);
  EXPECT_EQ(VoicesOf("m_hall.ogg"), 1u) << "not restarted";
  // One second before muting and one while muted make 2; a paused track would be at 1.
  EXPECT_NEAR(am.curAudioBGM->time(), 2.0f, 0.01f) << "it ran on while muted";
}

TEST_F(AudioManagerTest, MusicStartedWhileOffIsMuted) {
  // Stored before the first Instance() call, which reads it.
  engine::Prefs::SetInt(AudioManager::KEY_CAN_PLAY_MUSIC, 0);
  AudioManager& am = AudioManager::Instance();
  am.PlayBGM("m_hall", 1, false, 0.5f);
  // The track runs silently instead of being refused, so it has a position to continue from when
  // music is turned on.
  EXPECT_TRUE(am.curAudioBGM->isPlaying());
  EXPECT_TRUE(am.curAudioBGM->mute());
  EXPECT_EQ(LastVoice().volume, 0.0f);
}

TEST_F(AudioManagerTest, StopBGMAtOnceOrAfterAFade) {
  AudioManager& am = AudioManager::Instance();
  am.PlayBGM("m_hall", 1, false, 0.5f);
  // With false as the first argument the music stops at once and the 0.5 s has no effect.
  am.StopBGM(false, 0.5f);
  EXPECT_FALSE(am.curAudioBGM->isPlaying());
  EXPECT_EQ(am.curMusicName, "");

  am.PlayBGM("m_hall", 1, false, 0.5f);
  am.StopBGM(true, 0.5f);
  world.Advance(0.25f);
  EXPECT_TRUE(am.curAudioBGM->isPlaying());
  EXPECT_LT(am.curAudioBGM->volume(), 1.0f);
  // The name is kept until the fade ends: at 0.25 of 0.5 s the track is still there, only quieter,
  // and at 0.55 s both music and name are gone.
  EXPECT_EQ(am.curMusicName, "m_hall");
  world.Advance(0.3f);
  EXPECT_FALSE(am.curAudioBGM->isPlaying());
  EXPECT_EQ(am.curMusicName, "");
}

TEST_F(AudioManagerTest, MusicStartedDuringAFadeOutKeepsPlaying) {
  AudioManager& am = AudioManager::Instance();
  am.PlayBGM("m_hall", 1, false, 0.5f);
  am.StopBGM(true, 0.5f);
  world.Advance(0.2f);
  // Asks for the same track 0.2 s into a fade of 0.5 s. The fade would have stopped the music 0.3
  // s later, so checking after another 0.5 s shows that it was cancelled and the volume restored.
  am.PlayBGM("m_hall", 1, false, 0.5f);
  world.Advance(0.5f);
  EXPECT_TRUE(am.curAudioBGM->isPlaying());
  EXPECT_EQ(am.curAudioBGM->volume(), 1.0f);
  EXPECT_EQ(am.curMusicName, "m_hall");
}

TEST_F(AudioManagerTest, StopAllStopsMusicAndEffects) {
  AudioManager& am = AudioManager::Instance();
  am.PlayBGM("m_hall", 1, false, 0.5f);
  am.Play("taskCompleted", 1, false);
  am.StopAll();
  EXPECT_FALSE(am.curAudioBGM->isPlaying());
  EXPECT_FALSE(am.IsPlayingSE());
  EXPECT_EQ(am.curMusicName, "");
}

TEST_F(AudioManagerTest, ApplicationPauseMutesMusicAndResumeFollowsTheSetting) {
  AudioManager& am = AudioManager::Instance();
  am.PlayBGM("m_hall", 1, false, 0.5f);
  engine::Application::Pause(true);
  EXPECT_TRUE(am.curAudioBGM->mute());
  engine::Application::Pause(false);
  EXPECT_FALSE(am.curAudioBGM->mute());
  // With the setting off, coming back from a pause must not unmute; resuming follows the setting
  // and not merely the end of the pause.
  am.SetMusicOpen(false, true);
  engine::Application::Pause(true);
  engine::Application::Pause(false);
  EXPECT_TRUE(am.curAudioBGM->mute());
}

}  // namespace
