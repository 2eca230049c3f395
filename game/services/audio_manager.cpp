/*
 * Plays effects through one non-looping source and music through one looping source, both created
 * in Awake. Effects are dropped when sound is off, while music is started even when switched off
 * and merely muted. PlayBGM and StopBGM share one tween handle, so each kills a running fade
 * before doing its own work. The on/off settings are read in Awake and written back as they
 * change, and the sound setting is also passed on to the AudioSourceCtrl objects.
 */
#include "game/services/audio_manager.h"

#include <vector>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/time.h"
#include "game/services/audio_source_ctrl.h"

void AudioManager::Awake() {
  // The stored volumes are read but not applied: both factors stay 1.
  engine::Prefs::GetFloat(KEY_AUDIO_BGM_VOLUME, 1);
  engine::Prefs::GetFloat(KEY_AUDIO_SE_VOLUME, 1);
  volumeBGM = 1;
  volumeSE = 1;
  // A missing key counts as on, because the default is 1; a stored value other than 1 counts as
  // off.
  canPlaySound = engine::Prefs::GetInt(KEY_CAN_PLAY_SOUND, 1) == 1;
  canPlayMusic = engine::Prefs::GetInt(KEY_CAN_PLAY_MUSIC, 1) == 1;

  curAudioSE = gameObject()->AddComponent<engine::AudioSource>();
  curAudioSE->playOnAwake = false;
  curAudioSE->loop = false;
  curAudioBGM = gameObject()->AddComponent<engine::AudioSource>();
  curAudioBGM->playOnAwake = false;
  curAudioBGM->loop = true;

  // AudioSourceCtrl::Awake reads this flag, so a controller waking after this point starts with
  // the right mute state.
  AudioSourceCtrl::IsMuteAll = !canPlaySound;
}

// Counts down the once-only effects. A 1 second clip at 0.25 seconds a frame is dropped on the
// fourth Update and may then be played once-only again.
void AudioManager::Update() {
  if (_cacheTags.empty()) return;
  // The names are copied first because erasing from the map inside a loop over it would invalidate
  // the loop's iterator.
  std::vector<std::string> names;
  for (const auto& [name, left] : _cacheTags) names.push_back(name);
  for (const std::string& name : names) {
    float& left = _cacheTags[name];
    if (left < 0) continue;
    left -= engine::Time::deltaTime;
    // `left` refers into the map entry, so it must not be used after this erase.
    if (left <= 0) _cacheTags.erase(name);
  }
}

// Pausing mutes the music instead of stopping it. RemuseBGM consults canPlayMusic, so coming back
// does not make music audible that the player has switched off.
void AudioManager::OnApplicationPause(bool paused) {
  if (paused)
    PauseBGM();
  else
    RemuseBGM();
}

void AudioManager::Play(const std::string& fileName, float volume, bool onlyOnceStay) {
  if (!EffectsAllowed()) return;
  audioClip = engine::AudioClip::Load(PATH_SE + fileName);
  if (!audioClip) {
    engine::Log::Warning("Audio Loaded Failed:" + fileName);
    return;
  }
  // The check comes after loading because the entry needs the clip's length. Plays without
  // onlyOnceStay neither look at _cacheTags nor add to it.
  if (onlyOnceStay) {
    if (_cacheTags.count(fileName)) return;  // still sounding from an earlier once-only play
    _cacheTags[fileName] = audioClip->length();
  }
  curAudioSE->PlayOneShot(audioClip, volume);
}

void AudioManager::PlayAtPoint(const std::string& fileName, engine::Vector3 position) {
  if (!EffectsAllowed()) return;
  audioClip = engine::AudioClip::Load(PATH_SE + fileName);
  engine::AudioSource::PlayClipAtPoint(audioClip, position);
}

// The name is taken by value because the routine outlives the call that started it. Play checks
// the setting again after the wait, so an effect switched off meanwhile stays silent.
engine::Routine AudioManager::DelayPlayRoutine(float delayTime, std::string fileName, float volume) {
  co_await engine::WaitForSeconds(delayTime);
  Play(fileName, volume, false);
}

engine::Routine AudioManager::DelayPlayAtPointRoutine(float delayTime, std::string fileName, engine::Vector3 position) {
  co_await engine::WaitForSeconds(delayTime);
  PlayAtPoint(fileName, position);
}

// With sound off at the time of the call nothing is scheduled, even if sound is switched on before
// the delay would have ended.
void AudioManager::DelayPlay(float delayTime, const std::string& fileName, float volume) {
  if (canPlaySound) StartRoutine(DelayPlayRoutine(delayTime, fileName, volume));
}

void AudioManager::DelayPlayAtPoint(float delayTime, const std::string& fileName, engine::Vector3 position) {
  if (canPlaySound) StartRoutine(DelayPlayAtPointRoutine(delayTime, fileName, position));
}

void AudioManager::PlayBGM(const std::string& fileName, float volume, bool fade, float fadeTime) {
  // A fade-out still under way would stop the new music when it completes.
  mBgmFade.Kill();
  curMusicName = fileName;
  audioClip = engine::AudioClip::Load(PATH_BGM + fileName);
  curAudioBGM->clip = audioClip;
  const float target = volumeBGM * volume;
  curAudioBGM->SetVolume(target);
  curAudioBGM->Play();
  if (fade) {
    engine::AudioSource* source = curAudioBGM;
    mBgmFade = engine::Tweens::To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); },
                                  target, fadeTime)
                   .SetTarget(source);
  }
  // Muting after Play lets the track run silently, so SetMusicOpen(true) can make it audible
  // without starting it again.
  if (!canPlayMusic) curAudioBGM->SetMute(true);
}

// With a fade, the source stops and curMusicName is cleared on completion, so the name stays set
// while the music is still dying away. The source's volume is then 0; PlayBGM sets it afresh for
// the next track.
void AudioManager::StopBGM(bool fade, float fadeTime) {
  mBgmFade.Kill();
  if (!fade) {
    curAudioBGM->Stop();
    curMusicName.clear();
    return;
  }
  engine::AudioSource* source = curAudioBGM;
  mBgmFade = engine::Tweens::To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); },
                                0.0f, fadeTime)
                 .SetTarget(source)
                 .OnComplete([this] {
                   curAudioBGM->Stop();
                   curMusicName.clear();
                 });
}

void AudioManager::PauseBGM() { curAudioBGM->SetMute(true); }

void AudioManager::RemuseBGM() { curAudioBGM->SetMute(!canPlayMusic); }

bool AudioManager::IsPlayingSE() const { return curAudioSE->isPlaying(); }

void AudioManager::StopSE() { curAudioSE->Stop(); }

void AudioManager::StopAll() {
  // Without a fade the time has no effect. This also kills a fade-out that is still running.
  StopBGM(false, 0.5f);
  StopSE();
}

void AudioManager::SetSoundOpen(bool open) {
  canPlaySound = open;
  engine::Prefs::SetInt(KEY_CAN_PLAY_SOUND, open ? 1 : 0);
  // The sense is inverted here: open is stored, mute is passed on. The flag serves controllers
  // that wake later, the notification those enabled now.
  AudioSourceCtrl::IsMuteAll = !open;
  AudioSourceCtrl::NotifySoundSettings(!open);
}

void AudioManager::SetMusicOpen(bool open, bool canResume) {
  canPlayMusic = open;
  engine::Prefs::SetInt(KEY_CAN_PLAY_MUSIC, open ? 1 : 0);
  // Muted, the music runs on, so switching it on again resumes where it is.
  if (curAudioBGM->clip) curAudioBGM->SetMute(!open);
}
