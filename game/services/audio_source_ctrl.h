#pragma once
// Lets a sound source placed in a scene follow the sound on/off setting, and plays it with a clip
// picked at random from a list and an optional random pitch.
#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "game/events/event_callback.h"

class AudioSourceCtrl : public engine::ComponentOf<AudioSourceCtrl> {
 public:
  // True while sound is off.
  static inline bool IsMuteAll = false;
  // The setting callbacks of the enabled controllers, each taking the new mute flag.
  static inline std::vector<KivEvents::GlobalDelegate<bool>> onSoundSettings;
  // Calls every registered setting callback (over a copy: a callback may disable a controller).
  static void NotifySoundSettings(bool mute);

  engine::Ref<engine::AudioSource> audioSource;  // the source on the same object when not set
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  bool multiPlay = false;   // may restart while playing
  bool autoPlay = true;     // play when the object comes into being
  float randomPitch = 0;    // largest relative pitch deviation; 0 = none
  float initalPitch = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(audioSource); }

  void Play();
  void Stop();
  void onAudioSetting(bool mute);
};
