/*
 * Plays clips on SDL2_mixer channels and ties each sound to a voice id. Open brings up the device
 * and comes before everything else; Prepare decodes a file into a chunk, and Start picks an idle
 * channel, makes a speed-changed copy if the pitch asks for one, and records the new voice as the
 * channel's owner. Later calls turn the id back into a channel through ChannelOf and do nothing
 * once another voice has taken it. Two vectors indexed by channel and a map from voice to channel
 * hold this state and must change together.
 */
#include "engine/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 32;
// Far more than a farm ever sounds at once; past it a new voice stays silent rather than cut another.
constexpr int kMaxChannels = 256;

struct SdlClip final : AudioClipData {
  explicit SdlClip(Mix_Chunk* c) : chunk(c) {}
  ~SdlClip() override { Mix_FreeChunk(chunk); }  // halts any channel still playing it
  double decodedLength() const override {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0) return -1;
    // The mixer converts chunks to the device's format on loading, so the device's spec gives the
    // frame size: 352800 bytes of 16-bit stereo are 88200 frames of 4 bytes, 2 seconds at 44100
    // Hz.
    const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return chunk->alen / frameBytes / frequency;
  }
  Mix_Chunk* chunk;
};

// A copy of a 16-bit chunk played at `rate` times its speed, by linear interpolation between
// neighbouring frames; nullptr for a format it does not handle (the clip then plays at its own rate).
Mix_Chunk* Resampled(const Mix_Chunk& chunk, float rate) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return nullptr;
  const auto* in = reinterpret_cast<const int16_t*>(chunk.abuf);
  const size_t inFrames = chunk.alen / (sizeof(int16_t) * channels);
  const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / rate);
  if (inFrames < 2 || outFrames == 0) return nullptr;
  const size_t bytes = outFrames * channels * sizeof(int16_t);
  // Taken from SDL's allocator because Mix_FreeChunk will release this buffer later.
  auto* out = static_cast<int16_t*>(SDL_malloc(bytes));
  if (!out) return nullptr;
  for (size_t f = 0; f < outFrames; ++f) {
    const double at = f * static_cast<double>(rate);
    // Stops at the last pair so that i + 1 stays inside the input. With 4 frames at rate 0.5,
    // output frame 7 reads at 3.5: i is held to 2 and t to 1, which repeats the last frame.
    const size_t i = std::min(static_cast<size_t>(at), inFrames - 2);
    const double t = std::min(at - static_cast<double>(i), 1.0);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i * channels + c], b = in[(i + 1) * channels + c];
      out[f * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
  }
  Mix_Chunk* copy = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
  if (!copy) {
    SDL_free(out);
    return nullptr;
  }
  copy->allocated = 1;  // Mix_FreeChunk frees the samples too
  return copy;
}

// A pitch within 0.001 of 1 is not worth a copy; zero and negative pitches also play at the clip's
// own rate, which keeps them out of the division in Resampled.
bool IsPitched(float pitch) { return std::fabs(pitch - 1.0f) > 1e-3f && pitch > 0; }

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The sound libraries under SDL write their own complaints straight to the error stream (eight
// lines on a machine without a sound card); while the device is looked for they go nowhere, and
// the caller says in one line what came of it.
class QuietStderr {
 public:
  QuietStderr() {
    // Text already buffered must reach the real stream before descriptor 2 is pointed elsewhere.
    // The descriptor belongs to the whole process, so other threads are hushed too.
    std::fflush(stderr);
    mSaved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (mSaved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Flushed while still redirected, so that nothing buffered in the meantime appears after the
    // stream is restored.
    std::fflush(stderr);
    if (mSaved < 0) return;
    dup2(mSaved, STDERR_FILENO);
    close(mSaved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int mSaved = -1;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The text is copied before the shutdown calls, which can change the library's last error.
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  // Sized by the count the mixer really allocated. Owner 0 means no voice, since ids start at 1.
  backend->mChannelOwner.assign(Mix_AllocateChannels(kFirstChannels), 0);
  backend->mPitched.assign(backend->mChannelOwner.size(), nullptr);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (int ch = 0; ch < static_cast<int>(mPitched.size()); ++ch) ReleasePitched(ch);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClipData> SdlAudioBackend::Prepare(const std::filesystem::path& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    Log::Warning("Audio: cannot decode " + file.string() + ": " + Mix_GetError());
    return nullptr;
  }
  return std::make_shared<SdlClip>(chunk);
}

int SdlAudioBackend::FreeChannel() {
  // A paused channel still counts as playing, so its voice does not lose it here.
  for (int ch = 0; ch < static_cast<int>(mChannelOwner.size()); ++ch)
    if (!Mix_Playing(ch)) return ch;
  if (mChannelOwner.size() >= kMaxChannels) return -1;
  const int first = static_cast<int>(mChannelOwner.size());
  // Doubles from 32 to 64, 128 and 256; both vectors grow with the mixer, and the first new
  // channel is returned if it gave any.
  mChannelOwner.resize(Mix_AllocateChannels(std::min<int>(first * 2, kMaxChannels)), 0);
  mPitched.resize(mChannelOwner.size(), nullptr);
  return first < static_cast<int>(mChannelOwner.size()) ? first : -1;
}

void SdlAudioBackend::ReleasePitched(int channel) {
  if (Mix_Chunk* old = mPitched[channel]) {
    Mix_FreeChunk(old);  // the channel is halted or done with it
    mPitched[channel] = nullptr;
  }
}

AudioBackend::VoiceId SdlAudioBackend::Start(const AudioClipData& clip, bool loop, float volume, float pitch) {
  const auto* sdl = dynamic_cast<const SdlClip*>(&clip);
  if (!sdl) return 0;
  const int ch = FreeChannel();
  if (ch < 0) return 0;
  ReleasePitched(ch);
  Mix_Chunk* chunk = sdl->chunk;
  if (IsPitched(pitch))
    if (Mix_Chunk* copy = Resampled(*sdl->chunk, pitch)) chunk = mPitched[ch] = copy;
  Mix_Volume(ch, MixVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
  // A voice that ended by itself was never erased, so its entry goes when its channel is reused.
  // This keeps the map from growing with every sound played.
  if (VoiceId old = mChannelOwner[ch]) mChannelOfVoice.erase(old);
  const VoiceId voice = mNextVoice++;
  mChannelOwner[ch] = voice;
  mChannelOfVoice[voice] = ch;
  return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = mChannelOfVoice.find(voice);
  return it != mChannelOfVoice.end() && mChannelOwner[it->second] == voice ? it->second : -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  // Halted before the copy is freed, because the mixer may be reading those samples.
  Mix_HaltChannel(ch);
  ReleasePitched(ch);
  mChannelOwner[ch] = 0;
  mChannelOfVoice.erase(voice);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool SdlAudioBackend::IsSounding(VoiceId voice) const {
  // A finished voice keeps its channel until that is reused, so owning one is not enough and the
  // mixer is asked as well.
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch);
}

}  // namespace engine
