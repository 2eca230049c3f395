// Sound: file headers give lengths, sources reckon playing against the frame loop's time on any
// backend, the silent backend takes over with one line when no device opens, and the device path
// plays what the silent one only pretends to.
#include <gtest/gtest.h>
#include <cstdio>
#include <sstream>
#include <unistd.h>

#include "support/temp_folder.h"
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/audio_clip.h"
#include "engine/audio_file_info.h"
#include "engine/audio_source.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl_audio_backend.h"
#include "engine/silent_audio_backend.h"
#include "engine/testing.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Appends the low 16 bits, least significant byte first, whatever the host's byte order; higher
// bits are dropped. 44100 is 0xac44, so the bytes 44 ac go in.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
// Low half first keeps all four bytes little-endian, the order both RIFF and Ogg use; Put64 builds
// on this in the same way.
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}
void Put64(std::string& s, uint64_t v) {
  Put32(s, static_cast<uint32_t>(v));
  Put32(s, static_cast<uint32_t>(v >> 32));
}

// A 16-bit PCM WAV of silence; `extra` is a chunk placed between "fmt " and "data".
std::string Wav(int rate, int channels, int frames, const std::string& extra = "", int64_t claimedData = -1) {
  std::string s = "RIFF";
  Put32(s, 0);  // players ignore it; so do we
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, channels);
  Put32(s, rate);
  Put32(s, rate * channels * 2);
  Put16(s, channels * 2);
  Put16(s, 16);
  // The RIFF header takes 12 bytes and the "fmt " chunk 24, so this is offset 36. The "wav without
  // data" case cuts there to lose the data chunk.
  s += extra;
  s += "data";
  const uint32_t bytes = static_cast<uint32_t>(frames * channels * 2);
  // A negative claim writes the true size. Any other claim goes into the header only, while the
  // samples appended below still follow `frames`; the parameter is 64 bits wide so that 0xffffffff
  // stays positive.
  Put32(s, claimedData >= 0 ? static_cast<uint32_t>(claimedData) : bytes);
  s.append(bytes, '\0');
  return s;
}

// Builds a page holding one packet in one segment. The body must stay under 255 bytes: its length
// is a single byte, and 255 would mean that the packet goes on in another segment.
std::string OggPage(uint64_t granule, uint32_t serial, const std::string& body) {
  std::string s = "OggS";
  s += '\0';  // version
  s += '\0';  // header type
  Put64(s, granule);
  Put32(s, serial);
  Put32(s, 0);  // sequence
  Put32(s, 0);  // checksum: not checked by the header reader
  s += static_cast<char>(1);
  s += static_cast<char>(body.size());
  return s + body;
}

std::string VorbisHead(int channels, int rate) {
  std::string s = "\x01vorbis";
  Put32(s, 0);
  s += static_cast<char>(channels);
  Put32(s, rate);
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, 0);
  s += '\xb8';
  s += '\x01';
  return s;
}

// The 44100 written here only records the rate of the original input. Opus positions count at 48
// kHz, which is why the test expects a frequency of 48000.
std::string OpusHead(int channels, int preSkip) {
  std::string s = "OpusHead";
  s += '\x01';
  s += static_cast<char>(channels);
  Put16(s, preSkip);
  Put32(s, 44100);
  Put16(s, 0);
  s += '\0';
  return s;
}

TEST(AudioFileInfoTest, ReadsLengthsFromHeaders) {
  // The size field says 3, but a padding byte follows "abc", since RIFF chunks start on even
  // offsets. A reader that steps by 3 lands on the padding and misses "data". The explicit length
  // 4 keeps the zero bytes that would otherwise end the literal.
  const std::string listChunk = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + '\0';  // odd size, padded
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<AudioFileInfo> want;
  };
  // An Ogg length comes from the last granule position of the sound's own stream. The page with
  // serial 8 and granule 99999 must not count, so 11025 stands; for Opus the pre-skip comes off,
  // 48312 - 312 = 48000. The WAV claiming 0xffffffff bytes holds 800, which at 2 bytes a frame
  // makes 400.
  const Case cases[] = {
      {"mono wav", Wav(8000, 1, 4000), AudioFileInfo{8000, 1, 4000}},
      {"stereo wav", Wav(44100, 2, 22050), AudioFileInfo{44100, 2, 22050}},
      {"wav with an odd chunk before data", Wav(8000, 1, 800, listChunk), AudioFileInfo{8000, 1, 800}},
      {"wav whose data size was never filled in", Wav(8000, 1, 400, "", 0xffffffff), AudioFileInfo{8000, 1, 400}},
      {"wav without data", Wav(8000, 1, 0).substr(0, 36), std::nullopt},
      {"vorbis", OggPage(0, 7, VorbisHead(1, 44100)) + OggPage(2205, 7, "x") + OggPage(22050, 7, "y"),
       AudioFileInfo{44100, 1, 22050}},
      {"vorbis with another stream's page last",
       OggPage(0, 7, VorbisHead(2, 22050)) + OggPage(11025, 7, "x") + OggPage(99999, 8, "z"),
       AudioFileInfo{22050, 2, 11025}},
      {"opus counts at 48 kHz after its pre-skip", OggPage(0, 3, OpusHead(2, 312)) + OggPage(48312, 3, "x"),
       AudioFileInfo{48000, 2, 48000}},
      {"ogg of something else", OggPage(0, 1, "\x80theora.........") + OggPage(10, 1, "x"), std::nullopt},
      {"not a sound", "hello, world", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto got = AudioFileInfo::Parse(c.bytes);
    // Stops the test on a mismatch, so that the comparisons below never read an empty `want`.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (!got) continue;
    EXPECT_EQ(got->frequency, c.want->frequency);
    EXPECT_EQ(got->channels, c.want->channels);
    EXPECT_EQ(got->samples, c.want->samples);
  }
  EXPECT_DOUBLE_EQ((AudioFileInfo{8000, 1, 4000}.lengthSeconds()), 0.5);
}

// A test assets folder with a few WAV clips, the silent backend and a fresh world.
class AudioTest : public ::testing::Test {
 protected:
  // The cache is cleared after the root moves: clips are cached by path, so one loaded under
  // another root could answer for the same name here. The silent backend is installed before any
  // source is made, and the tests then index its voices from 0 in the order they start.
  void SetUp() override {
    top = MakeTempFolder("paddy-audio");
    Write("audio/se/half.wav", Wav(8000, 1, 4000));     // 0.5 s
    Write("audio/se/second.wav", Wav(8000, 1, 8000));   // 1 s
    // Carries the RIFF and WAVE tags, but only four bytes follow, too few for a chunk's name and
    // size.
    Write("audio/se/broken.wav", "RIFF....WAVEjunk");
    Resources::SetRoot(top);
    AudioClip::ClearCache();
    Audio::UseSilent();
  }
  // The world is reset while the backend is still installed, so sources do not outlive what they
  // play on. The folder goes last, once the root no longer points to it.
  void TearDown() override {
    GameLoop::ResetWorld();
    AudioClip::ClearCache();
    Resources::SetRoot({});
    Audio::Shutdown();
    fs::remove_all(top);
  }
  void Write(const fs::path& rel, const std::string& bytes) {
    fs::create_directories((top / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before anything loads it.
    std::ofstream(top / rel, std::ios::binary) << bytes;
  }
  // Casting to a reference throws std::bad_cast if another backend is installed, so a test cannot
  // read voices from the wrong one.
  SilentAudioBackend& silent() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
  // Turns playOnAwake off before the first frame, when it would take effect, so that the voices a
  // test counts come from its own calls. The clip may be null, for sources used only for
  // one-shots.
  AudioSource* NewSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }

  TestWorld world;
  fs::path top;
};

TEST_F(AudioTest, ClipsLoadByPathOnceAndKnowTheirLength) {
  auto half = AudioClip::Load("audio/se/half");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->name(), "half");
  EXPECT_FLOAT_EQ(half->length(), 0.5f);
  // Compares pointers: the second load must return the same shared clip, not an equal copy.
  EXPECT_EQ(AudioClip::Load("audio/se/half"), half);
  EXPECT_FALSE(AudioClip::Load("audio/se/missing"));

  // Capturing starts after the missing file was tried, so only the broken one counts. Two failed
  // loads with one warning show that the failure is remembered.
  LogCapture log;
  EXPECT_FALSE(AudioClip::Load("audio/se/broken"));
  EXPECT_FALSE(AudioClip::Load("audio/se/broken"));
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << "a file we cannot read is logged once";
}

TEST_F(AudioTest, ShippedSoundsKnowTheirLengthWithoutADevice) {
  // Leaves the temporary folder for the default root, where the shipped sounds are.
  Resources::SetRoot({});
  AudioClip::ClearCache();
  for (const char* name : {"audio/se/click", "audio/se/coinFly", "audio/bgm/m_hall"}) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::Load(name);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.0f);
    EXPECT_GT(clip->frequency(), 0);
  }
}

TEST_F(AudioTest, SilentSourcePlaysForTheClipsLengthOfFrameTime) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/half"));
  world.Frame();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(silent().voices().size(), 1u);
  EXPECT_EQ(silent().voices()[0].file, "half.wav");
  world.Advance(0.3f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  // 0.3 + 0.25 = 0.55 s is past the clip's 0.5 s, so the source has ended by itself and its time
  // is back at 0.
  world.Advance(0.25f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, LoopingGoesOnAndStopEndsIt) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/half"), true);
  world.Frame();
  s->Play();
  // 1.2 s is two full rounds of 0.5 s plus 0.2 s, the place expected below.
  world.Advance(1.2f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(silent().voices()[0].stopped);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/second"));
  world.Frame();
  s->Play();
  world.Advance(0.4f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(silent().voices()[0].paused);
  // Far longer than the whole clip: if paused time counted, the source would have finished. It
  // resumes at 0.4 s, so it still plays at 0.9 s and has ended at 1.1 s.
  world.Advance(5);
  EXPECT_NEAR(s->time(), 0.4f, 1e-3f);
  s->UnPause();
  EXPECT_FALSE(silent().voices()[0].paused);
  world.Advance(0.5f);
  EXPECT_TRUE(s->isPlaying());
  world.Advance(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MuteAndVolumeReachWhatIsSounding) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/second"), true);
  world.Frame();
  s->SetVolume(0.5f);
  s->Play();
  // A one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25. It is voice 1, as Play
  // started voice 0.
  s->PlayOneShot(AudioClip::Load("audio/se/half"), 0.5f);
  EXPECT_FLOAT_EQ(silent().voices()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(silent().voices()[1].volume, 0.25f);
  s->SetMute(true);
  EXPECT_EQ(silent().voices()[0].volume, 0.0f);
  EXPECT_EQ(silent().voices()[1].volume, 0.0f);
  EXPECT_TRUE(s->isPlaying()) << "a muted source goes on";
  s->SetMute(false);
  EXPECT_FLOAT_EQ(silent().voices()[0].volume, 0.5f);
}

TEST_F(AudioTest, OneShotsOverlapAndKeepTheSourcePlaying) {
  AudioSource* s = NewSource(nullptr);
  world.Frame();
  auto half = AudioClip::Load("audio/se/half");
  s->PlayOneShot(half);
  world.Advance(0.25f);
  s->PlayOneShot(half);
  EXPECT_EQ(silent().voices().size(), 2u);
  EXPECT_FALSE(silent().voices()[0].stopped) << "the second one-shot does not cut the first";
  // Now at 0.7 s: the first one-shot ended at 0.5 s, the second lasts until 0.25 + 0.5 = 0.75 s.
  // The next step, to 0.8 s, passes both.
  world.Advance(0.45f);
  EXPECT_TRUE(s->isPlaying()) << "the first has ended, the second has not";
  world.Advance(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PitchChangesHowLongAClipLasts) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/second"));
  world.Frame();
  // At double pitch the 1 s clip lasts 0.5 s, so it plays at 0.45 s and is over at 0.55 s. Had the
  // later change to 0.5 reached this voice, it would still be sounding then.
  s->SetPitch(2);
  s->Play();
  EXPECT_FLOAT_EQ(silent().voices()[0].pitch, 2.0f);
  world.Advance(0.3f);
  s->SetPitch(0.5f);  // the voice under way keeps its rate
  world.Advance(0.15f);
  EXPECT_TRUE(s->isPlaying());
  world.Advance(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeWaitsForStartSoNeighboursCanSetItUp) {
  // Created inactive, so that the clip is in place before the source first wakes.
  GameObject* go = GameObject::Create("speaker", nullptr, false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = AudioClip::Load("audio/se/half");
  go->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  world.Frame();
  EXPECT_TRUE(s->isPlaying());

  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "a source stops when its object goes inactive";
  // No frame is needed this time, unlike at the first activation: the wait for Start applies only
  // once.
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "and plays again when it comes back";

  GameObject* quiet = GameObject::Create("quiet", nullptr, false);
  auto* q = quiet->AddComponent<AudioSource>();
  q->clip = s->clip;
  quiet->SetActive(true);
  q->playOnAwake = false;  // as a component beside it does in its Awake
  world.Frame();
  EXPECT_FALSE(q->isPlaying());
}

TEST_F(AudioTest, DisabledSourceRefusesToPlay) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/half"));
  s->SetEnabled(false);
  LogCapture log;
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(silent().voices().empty());
  EXPECT_TRUE(log.ContainsPart("Can not play a disabled audio source"));
}

TEST_F(AudioTest, ClipAtPointPlaysOnATemporaryObjectThatGoesWhenDone) {
  auto half = AudioClip::Load("audio/se/half");
  AudioSource* s = AudioSource::PlayClipAtPoint(half, {3, 4, 0}, 0.8f);
  ASSERT_TRUE(s);
  // The Ref turns false when the object is destroyed, which makes the check after the clip's end
  // possible; `s` must not be used by then.
  Ref<GameObject> go = s->gameObject();
  EXPECT_EQ(go->name(), "OneShotSound");
  EXPECT_EQ(go->transform()->position(), Vector3(3, 4, 0));
  EXPECT_FLOAT_EQ(silent().voices().back().volume, 0.8f);
  world.Advance(0.4f);
  EXPECT_TRUE(go);
  world.Advance(0.2f);
  EXPECT_FALSE(go);
  EXPECT_FALSE(AudioSource::PlayClipAtPoint(nullptr, {}));
}

TEST_F(AudioTest, DestroyingASourceStopsItsVoices) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/second"), true);
  world.Frame();
  s->Play();
  GameObject::Destroy(s->gameObject());
  // The voice is checked after a frame, by which time the destruction has taken effect. The
  // backend keeps the record of a voice after its source is gone.
  world.Frame();
  EXPECT_TRUE(silent().voices()[0].stopped);
}

TEST_F(AudioTest, NoDeviceMeansOneLineAndTheSameGame) {
  const char* before = getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  Audio::Open();
  // Restored before the first ASSERT, which would leave the function and pass the bad driver name
  // on to later tests.
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.ContainsPart("sounds play silently"));
  EXPECT_FALSE(Audio::Backend().audible());

  AudioSource* s = NewSource(AudioClip::Load("audio/se/half"));
  world.Frame();
  s->Play();
  world.Advance(0.45f);
  EXPECT_TRUE(s->isPlaying());
  world.Advance(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

// On a machine without a sound card the sound libraries used to print eight lines of their own;
// whatever the device, looking for it prints nothing but the game's one line.
TEST_F(AudioTest, LookingForADevicePrintsNothingOfItsOwn) {
  const char* before = getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  char path[] = "/tmp/paddy-stderr-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  // Empties what is already buffered, so that earlier output does not land in the file.
  std::fflush(stderr);
  const int kept = dup(STDERR_FILENO);
  // Redirects the descriptor itself, so text that C libraries write straight to stderr is caught
  // too.
  dup2(file, STDERR_FILENO);
  {
    LogCapture log;
    Audio::Open();
    EXPECT_LE(log.lines().size(), 1u);
  }
  // Leaves the device while stderr is still redirected, so anything printed on closing it is
  // caught as well.
  Audio::UseSilent();
  std::fflush(stderr);
  dup2(kept, STDERR_FILENO);
  close(kept);
  close(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path);
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(text.str().find("ALSA"), std::string::npos) << text.str();
}

TEST_F(AudioTest, ABackendChangeLeavesOldVoicesAlone) {
  AudioSource* s = NewSource(AudioClip::Load("audio/se/second"), true);
  world.Frame();
  s->Play();
  auto fresh = std::make_unique<SilentAudioBackend>();
  // Kept because the move hands ownership to Audio; the pointer holds only while this backend
  // stays installed.
  SilentAudioBackend* next = fresh.get();
  Audio::Install(std::move(fresh));
  s->Stop();  // its voice belonged to the old backend: nothing reaches the new one
  EXPECT_TRUE(next->voices().empty());
  s->Play();
  ASSERT_EQ(next->voices().size(), 1u) << "the clip was prepared again for the new backend";
  EXPECT_EQ(next->voices()[0].file, "second.wav");
}

// The device path: with SDL_AUDIODRIVER=dummy the mixer opens a device that plays into nothing.
TEST_F(AudioTest, DevicePathDecodesAndPlays) {
  std::string error;
  auto device = SdlAudioBackend::Open(error);
  // A machine that cannot open a device skips the test; `error` carries the reason.
  if (!device) GTEST_SKIP() << "no sound device: " << error;
  SdlAudioBackend* sdl = device.get();
  Audio::Install(std::move(device));
  Resources::SetRoot({});
  AudioClip::ClearCache();
  for (const char* name : {"audio/se/click", "audio/bgm/m_hall"}) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::Load(name);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->backendData());
    EXPECT_NEAR(clip->backendData()->decodedLength(), clip->lengthAsDouble(), 0.002)
        << "the header's length is the decoded one";
  }
  AudioSource* s = NewSource(AudioClip::Load("audio/bgm/m_hall"), true);
  world.Frame();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // Voices are numbered from 1 in the order they start: this loop is 1, the pitched clip below 2
  // and the one-shot 3.
  EXPECT_TRUE(sdl->IsSounding(1));
  s->Stop();
  EXPECT_FALSE(sdl->IsSounding(1));

  // A pitched voice plays a resampled copy; a clip freed while it sounds does not cut it.
  s->SetPitch(1.5f);
  s->clip = AudioClip::Load("audio/se/coinFly");
  s->Play();
  s->PlayOneShot(AudioClip::Load("audio/se/click"));
  EXPECT_TRUE(sdl->IsSounding(2));
  EXPECT_TRUE(sdl->IsSounding(3));
  s->Pause();
  EXPECT_TRUE(sdl->IsSounding(2)) << "a paused voice keeps its channel";
  // Stop ends the paused voice and the one-shot alike.
  s->Stop();
  EXPECT_FALSE(sdl->IsSounding(2));
  EXPECT_FALSE(sdl->IsSounding(3));
}

}  // namespace
}  // namespace engine
