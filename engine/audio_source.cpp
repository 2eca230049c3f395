/*
 * Plays a main clip and overlapping one-shots, reckoning each voice's position from the frame
 * clock rather than asking the backend. A voice stores a position and the time it was taken;
 * pausing freezes the positions and resuming restarts the clock from them. Backend calls go out
 * only for voices with an id from the current backend generation, and the rest run on silently by
 * time alone.
 */
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

// Voices and the paused, started and destroy-when-done flags keep their defaults, so a copy begins
// silent and unstarted.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mVolume(o.mVolume),
      mMute(o.mMute),
      mPitch(o.mPitch) {}

AudioSource::~AudioSource() { StopEverything(); }

double AudioSource::Now() { return Time::unscaledTimeAsDouble; }

// With position 2 taken at time 10 and rate 1.5, the answer at time 12 is 5. A looping voice runs
// on past its length; time() does the wrapping.
double AudioSource::PositionOf(const Voice& v) const {
  if (mPaused) return v.position;
  return v.position + (Now() - v.since) * v.rate;
}

bool AudioSource::Sounding(const Voice& v) const {
  // A clip of no length never sounds, even when looping; otherwise it would count as playing for
  // good.
  if (v.length <= 0) return false;
  return v.loop || PositionOf(v) < v.length;
}

// Must run before mPaused changes. Before a pause it folds in the time played so far; before a
// resume it keeps the held position and moves only the clock: held at 3 since time 20 and resumed
// at 50, a voice goes on from 3.
void AudioSource::Rebase() {
  const double now = Now();
  auto rebase = [&](Voice& v) {
    v.position = PositionOf(v);
    v.since = now;
  };
  if (mMain) rebase(*mMain);
  for (Voice& v : mOneShots) rebase(v);
}

AudioSource::Voice AudioSource::StartVoice(AudioClip& c, bool loopIt, float volumeScale) {
  Voice v;
  v.generation = Audio::generation();
  v.volumeScale = volumeScale;
  v.since = Now();
  v.length = c.lengthAsDouble();
  // A negative pitch plays forward at the same speed; only its size counts.
  v.rate = std::fabs(mPitch);
  v.loop = loopIt;
  const float vol = mMute ? 0 : std::clamp(mVolume * volumeScale, 0.0f, 1.0f);
  // Without data the id stays 0 and the voice is timed but makes no sound.
  if (const AudioClipData* data = c.backendData()) {
    // Read again because backendData may have opened the device and raised the generation.
    v.generation = Audio::generation();
    v.id = Audio::Backend().Start(*data, loopIt, vol, static_cast<float>(v.rate));
  }
  return v;
}

void AudioSource::StopVoice(Voice& v) {
  // An id from an earlier backend could name a different voice in the present one, so it is only
  // forgotten.
  if (v.id && v.generation == Audio::generation()) Audio::Backend().Stop(v.id);
  v.id = 0;
}

void AudioSource::ApplyVolume(const Voice& v) {
  if (!v.id || v.generation != Audio::generation()) return;
  // The product is clamped, so volume 0.5 at scale 3 plays at 1.
  Audio::Backend().SetVolume(v.id, mMute ? 0 : std::clamp(mVolume * v.volumeScale, 0.0f, 1.0f));
}

void AudioSource::StopEverything() {
  if (mMain) StopVoice(*mMain);
  mMain.reset();
  for (Voice& v : mOneShots) StopVoice(v);
  mOneShots.clear();
  mPaused = false;
}

void AudioSource::SetVolume(float volume) {
  mVolume = std::clamp(volume, 0.0f, 1.0f);
  if (mMain) ApplyVolume(*mMain);
  for (const Voice& v : mOneShots) ApplyVolume(v);
}

void AudioSource::SetMute(bool mute) {
  mMute = mute;
  if (mMain) ApplyVolume(*mMain);
  for (const Voice& v : mOneShots) ApplyVolume(v);
}

void AudioSource::SetPitch(float pitch) { mPitch = pitch; }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source (" + name() + ")");
    return;
  }
  if (mMain) StopVoice(*mMain);
  mMain.reset();
  if (mPaused) {
    // Play goes on with the one-shots that were held.
    Rebase();
    // Cleared only after Rebase, so the time spent paused is not added to the one-shots.
    mPaused = false;
    for (const Voice& v : mOneShots)
      if (v.id && v.generation == Audio::generation()) Audio::Backend().SetPaused(v.id, false);
  }
  // With no clip set, Play has still stopped the old main clip and released the held one-shots.
  if (!clip) return;
  mMain = std::make_unique<Voice>(StartVoice(*clip, loop, 1));
  mMain->clip = clip;
}

void AudioSource::Stop() { StopEverything(); }

void AudioSource::Pause() {
  if (mPaused) return;
  Rebase();
  mPaused = true;
  auto hold = [](const Voice& v) {
    if (v.id && v.generation == Audio::generation()) Audio::Backend().SetPaused(v.id, true);
  };
  if (mMain) hold(*mMain);
  for (const Voice& v : mOneShots) hold(v);
}

void AudioSource::UnPause() {
  if (!mPaused) return;
  Rebase();
  mPaused = false;
  auto resume = [](const Voice& v) {
    if (v.id && v.generation == Audio::generation()) Audio::Backend().SetPaused(v.id, false);
  };
  if (mMain) resume(*mMain);
  for (const Voice& v : mOneShots) resume(v);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source (" + name() + ")");
    return;
  }
  // Finished one-shots make room first, so a source that clicks all day keeps a short list.
  std::erase_if(mOneShots, [this](const Voice& v) { return !Sounding(v); });
  // Starts sounding straight away; on a paused source it is held just below.
  Voice v = StartVoice(*oneShot, false, volumeScale);
  v.clip = oneShot;
  if (mPaused) {
    // A one-shot on a paused source waits with the rest.
    v.position = 0;
    if (v.id) Audio::Backend().SetPaused(v.id, true);
  }
  mOneShots.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
  if (mPaused) return false;
  if (mMain && Sounding(*mMain)) return true;
  return std::any_of(mOneShots.begin(), mOneShots.end(), [this](const Voice& v) { return Sounding(v); });
}

float AudioSource::time() const {
  if (!mMain || mMain->length <= 0) return 0;
  double p = PositionOf(*mMain);
  // At position 9.5 in a 4-second loop this gives 1.5.
  if (mMain->loop) return static_cast<float>(std::fmod(p, mMain->length));
  return p < mMain->length ? static_cast<float>(p) : 0.0f;
}

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
  if (!clip) return nullptr;
  GameObject* go = GameObject::Create("OneShotSound");
  go->transform()->SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  // Play is called directly below; left on, Start would play the clip a second time from the
  // beginning.
  source->playOnAwake = false;
  source->clip = clip;
  source->SetVolume(volume);
  source->mDestroyWhenDone = true;
  source->Play();
  return source;
}

void AudioSource::OnEnable() {
  // The first enable leaves playing on awake to Start; later ones play at once.
  if (playOnAwake && mStartedOnce) Play();
}

void AudioSource::Start() {
  mStartedOnce = true;
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  // isPlaying() is false during a pause as well, so without the mPaused test a held sound would
  // lose its object.
  if (mDestroyWhenDone && !isPlaying() && !mPaused) GameObject::Destroy(gameObject());
}

void AudioSource::OnDisable() { StopEverything(); }

void AudioSource::OnDestroy() { StopEverything(); }

}  // namespace engine
