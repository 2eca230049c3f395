/*
 * Keeps a source's mute state in step with the shared sound setting. Awake takes over the current
 * IsMuteAll, and from OnEnable to OnDisable the controller is listed in onSoundSettings, through
 * which NotifySoundSettings sends changes.
 */
#include "game/services/audio_source_ctrl.h"

#include <algorithm>
#include <tuple>

#include "engine/log.h"
#include "game/util/my_random.h"

void AudioSourceCtrl::NotifySoundSettings(bool mute) {
  const std::vector<KivEvents::GlobalDelegate<bool>> callbacks = onSoundSettings;
  const std::tuple<const bool&> args(mute);
  // The copied list may still hold a controller that an earlier callback destroyed, hence the
  // alive check.
  for (const auto& cb : callbacks)
    if (cb.alive()) cb.Invoke(&args);
}

void AudioSourceCtrl::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) {
    engine::Log::Error("AudioSourceCtrl: no audio source on " + name());
    return;
  }
  audioSource->SetMute(IsMuteAll);
  initalPitch = audioSource->pitch();
  audioSource->playOnAwake = autoPlay;
}

void AudioSourceCtrl::OnEnable() { onSoundSettings.emplace_back(this, &AudioSourceCtrl::onAudioSetting); }

void AudioSourceCtrl::OnDisable() {
  // A delegate built from the same object and method equals the registered one, so no handle has
  // to be kept.
  const KivEvents::GlobalDelegate<bool> mine(this, &AudioSourceCtrl::onAudioSetting);
  std::erase(onSoundSettings, mine);
}

void AudioSourceCtrl::Play() {
  if (!audioSource) return;
  if (!clips.empty()) audioSource->clip = KivUtils::MyRandom::List(clips);
  // The pitch is worked out from the one saved in Awake, so deviations do not add up over plays.
  // With 1 and randomPitch 0.1 it lies between 0.9 and 1.1.
  if (randomPitch != 0)
    audioSource->SetPitch(initalPitch * (1 + KivUtils::MyRandom::Range(-randomPitch, randomPitch)));
  if (multiPlay || !audioSource->isPlaying()) audioSource->Play();
}

void AudioSourceCtrl::Stop() {
  if (audioSource) audioSource->Stop();
}

void AudioSourceCtrl::onAudioSetting(bool mute) {
  if (audioSource) audioSource->SetMute(mute);
}
