// Every sound the game plays by name is shipped, decodes with the mixer the game uses, is
// audible and does not clip; the whole set stays small.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kAudio = fs::path(PADDY_SOURCE_DIR) / "assets" / "audio";

// The clip of a resource name, whichever of the two formats it is shipped in.
fs::path ClipFile(const std::string& folder, const std::string& name) {
  for (const char* ext : {".ogg", ".wav"}) {
    fs::path p = kAudio / folder / (name + ext);
    if (fs::exists(p)) return p;
  }
  return {};
}

struct AudioTest : ::testing::Test {
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Peak of a decoded clip as a share of full scale (the mixer's format is 16-bit signed).
  static double Peak(const Mix_Chunk* chunk) {
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    size_t n = chunk->alen / sizeof(int16_t);
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak / 32768.0;
  }
};

}  // namespace

TEST_F(AudioTest, EverySoundTheGamePlaysDecodesAndIsAudibleWithoutClipping) {
  struct Clip {
    const char* folder;
    const char* name;
  };
  const Clip clips[] = {{"se", "click"},         {"se", "unClick"},        {"se", "seed"},
                        {"se", "upgrade"},       {"se", "upgrade_1"},      {"se", "coinUnenougth"},
                        {"se", "coinFly"},       {"se", "coinLose"},       {"se", "taskCompleted"},
                        {"se", "unlockLandItem"}, {"se", "birdFly"},       {"se", "bugFly"},
                        {"bgm", "m_hall"}};
  for (const auto& c : clips) {
    fs::path file = ClipFile(c.folder, c.name);
    ASSERT_FALSE(file.empty()) << "no clip for audio/" << c.folder << "/" << c.name;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
    EXPECT_GT(chunk->alen, 0u) << file;
    double peak = Peak(chunk);
    EXPECT_GT(peak, 0.1) << file << " is nearly silent";
    EXPECT_LT(peak, 0.99) << file << " clips";
    Mix_FreeChunk(chunk);
  }
}

TEST_F(AudioTest, HallMusicIsALoopOfHalfAMinuteOrMore) {
  Mix_Chunk* chunk = Mix_LoadWAV(ClipFile("bgm", "m_hall").string().c_str());
  ASSERT_NE(chunk, nullptr);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  double seconds = static_cast<double>(chunk->alen) / (sizeof(int16_t) * channels * rate);
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 60.0);
  Mix_FreeChunk(chunk);
}

TEST_F(AudioTest, TheShippedSoundsStaySmall) {
  uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(kAudio))
    if (e.is_regular_file()) total += e.file_size();
  EXPECT_LT(total, 3u * 1024 * 1024);
}
