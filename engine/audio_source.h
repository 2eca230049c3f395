#pragma once
// A component that plays clips: one main clip (Play/Stop/Pause, looping or not) plus any number of
// overlapping one-shots. Whether it is playing and where it stands are reckoned against the frame
// loop's unscaled time, so a silent backend gives the same answers as a device; sound does not slow
// down with Time::timeScale, as on a real device.
#include <memory>
#include <vector>

#include "engine/audio_backend.h"
#include "engine/audio_clip.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);  // copies the settings, not what is sounding
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;  // takes effect with the next Play
  bool loop = false;                // takes effect with the next Play
  // Plays the clip when the component starts and on every later re-enable. It waits for Start so
  // that the components beside it can still set the source up in their Awake.
  bool playOnAwake = true;

  float volume() const { return mVolume; }
  void SetVolume(float volume);  // 0..1, applied to what is sounding at once
  bool mute() const { return mMute; }
  void SetMute(bool mute);       // a muted source goes on playing at volume 0
  float pitch() const { return mPitch; }
  // A playback rate: 2 plays twice as fast (so a clip lasts half as long). It applies from the next
  // Play or PlayOneShot on: a voice keeps the rate it started with.
  void SetPitch(float pitch);

  // (Re)starts the main clip from the beginning. Refused (logged) on a disabled source.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // Holds the main clip and the one-shots where they are; UnPause (or Play) goes on.
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever sounds already, at volume() * volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

  // The main clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  // Seconds into the main clip (held while paused; 0 once it stopped or ended).
  float time() const;

  // A one-off sound at a point: a temporary object "OneShotSound" there that goes away when the
  // clip has played. Returns its source (nullptr for no clip).
  static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    AudioBackend::VoiceId id = 0;
    uint64_t generation = 0;   // the backend that started it
    float volumeScale = 1;
    double position = 0;       // seconds into the clip at `since`
    double since = 0;          // clock reading when position was taken
    double length = 0;
    double rate = 1;           // the pitch it started with
    bool loop = false;
    std::shared_ptr<AudioClip> clip;  // kept while it sounds: freeing a clip silences it
  };

  static double Now();
  double PositionOf(const Voice& v) const;
  bool Sounding(const Voice& v) const;
  void Rebase();  // moves every voice's position to now (before a pause)
  Voice StartVoice(AudioClip& c, bool loopIt, float volumeScale);
  void StopVoice(Voice& v);
  void ApplyVolume(const Voice& v);
  void StopEverything();

  float mVolume = 1;
  bool mMute = false;
  float mPitch = 1;
  bool mPaused = false;
  bool mDestroyWhenDone = false;
  bool mStartedOnce = false;
  std::unique_ptr<Voice> mMain;  // the clip of Play
  std::vector<Voice> mOneShots;
};

}  // namespace engine
