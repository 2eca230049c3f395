#pragma once
// Plays the game's sound effects and its music by short name, and keeps the two player settings
// (sound on/off, music on/off) in the preference store. A scene-component singleton on "[AudioManager]"
// that survives scene loads; the game reaches it through App.
#include <map>
#include <memory>
#include <string>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "game/util/singleton_component.h"

class AudioManager : public KivUtils::SingletonComponent<AudioManager> {
 public:
  static constexpr const char* PATH_SE = "audio/se/";
  static constexpr const char* PATH_BGM = "audio/bgm/";
  static constexpr const char* KEY_CAN_PLAY_SOUND = "_can_play_sound";
  static constexpr const char* KEY_CAN_PLAY_MUSIC = "_can_play_music";
  static constexpr const char* KEY_AUDIO_SE_VOLUME = "_audio_se_volume";
  static constexpr const char* KEY_AUDIO_BGM_VOLUME = "_audio_bgm_volume";

  engine::AudioSource* curAudioSE = nullptr;   // effects, not looping
  engine::AudioSource* curAudioBGM = nullptr;  // music, looping
  std::shared_ptr<engine::AudioClip> audioClip;  // the clip loaded last
  std::string curMusicName;
  float volumeSE = 1;
  float volumeBGM = 1;
  bool canPlaySound = true;
  bool canPlayMusic = true;
  // Effects played with onlyOnceStay, with the seconds they still sound.
  std::map<std::string, float> _cacheTags;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void RemapReferences(engine::ReferenceRemapper& r) override {
    r(curAudioSE);
    r(curAudioBGM);
  }

  void Play(const std::string& fileName, float volume = 1, bool onlyOnceStay = false);
  void PlayAtPoint(const std::string& fileName, engine::Vector3 position);
  void DelayPlay(float delayTime, const std::string& fileName, float volume = 1);
  void DelayPlayAtPoint(float delayTime, const std::string& fileName, engine::Vector3 position);
  void PlayBGM(const std::string& fileName, float volume = 1, bool fade = false, float fadeTime = 0.5f);
  void StopBGM(bool fade = false, float fadeTime = 0.5f);
  void PauseBGM();
  void RemuseBGM();
  bool IsPlayingSE() const;
  void StopSE();
  void StopAll();
  void SetSoundOpen(bool open);
  void SetMusicOpen(bool open, bool canResume = true);

 private:
  engine::Routine DelayPlayRoutine(float delayTime, std::string fileName, float volume);
  engine::Routine DelayPlayAtPointRoutine(float delayTime, std::string fileName, engine::Vector3 position);
  bool EffectsAllowed() const { return canPlaySound && volumeSE > 0; }
  engine::TweenHandle mBgmFade;
};
