/*
 * Covers three kinds of singleton: plain objects, components on their own game object, and
 * settings read from JSON. They share one pattern: the first Instance() creates the object, later
 * calls return it, and once it is destroyed the next call makes a new one. They differ in what
 * ends them: an explicit Destroy, the loss of the game object or its scene, or quitting. Instances
 * are static and outlive a test, so the tests drop them before relying on a fresh start.
 */
#include "game/util/singleton.h"

#include <gtest/gtest.h>

#include "game/util/singleton_asset.h"
#include "game/util/singleton_component.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/testing.h"

namespace {

// ---- plain singletons ----

int gCounterBuilt = 0;
// The serial number tells a rebuilt instance from the first one, even if both land at the same
// address.
class Counter : public KivUtils::Singleton<Counter> {
 public:
  Counter() : serial(++gCounterBuilt) {}
  int serial;
};

TEST(SingletonTest, MadeOnFirstReadAndAgainAfterDestroy) {
  // Drops an instance that may be left from before, so that the count below starts from nothing.
  Counter::Destroy();
  gCounterBuilt = 0;
  EXPECT_EQ(gCounterBuilt, 0);
  Counter& first = Counter::Instance();
  EXPECT_EQ(&Counter::Instance(), &first);
  EXPECT_EQ(gCounterBuilt, 1);

  Counter::Destroy();
  EXPECT_EQ(Counter::Instance().serial, 2);
  Counter::Destroy();
}

namespace outer::inner {
// Lies inside the unnamed namespace as well, so the type name has several prefixes to lose.
struct Nested {};
}  // namespace outer::inner

TEST(SingletonTest, TypeNameDropsNamespaces) {
  EXPECT_EQ(KivUtils::detail::TypeName(typeid(outer::inner::Nested)), "Nested");
  EXPECT_EQ(KivUtils::detail::TypeName(typeid(Counter)), "Counter");
}

// ---- component singletons ----

class SoundDesk : public KivUtils::SingletonComponent<SoundDesk> {
 public:
  // Instance() must already know this component while Awake runs; if it were registered
  // afterwards, this call would make a second desk.
  void Awake() override { sawItselfInAwake = &Instance() == this; }
  bool sawItselfInAwake = false;
};

// Bound to its scene: unlike SoundDesk, it doesn't survive a load.
class FarmBoard : public KivUtils::SceneComponent<FarmBoard> {};

class ComponentSingletonTest : public ::testing::Test {
 protected:
  // Scene registrations are static, so they are cleared both here and in TearDown. The tests start
  // in "Loading" with one root object.
  void SetUp() override {
    engine::SceneManager::ClearRegistrations();
    engine::SceneManager::RegisterScene("Loading", [] { engine::GameObject::Create("loadingRoot"); });
    engine::SceneManager::RegisterScene("Game", [] { engine::GameObject::Create("farmRoot"); });
    engine::SceneManager::LoadScene("Loading");
  }
  void TearDown() override { engine::SceneManager::ClearRegistrations(); }
  engine::TestWorld world;
};

TEST_F(ComponentSingletonTest, LivesOnABracketedObjectThatSurvivesSceneLoads) {
  SoundDesk& desk = SoundDesk::Instance();
  EXPECT_EQ(desk.gameObject()->name(), "[SoundDesk]");
  EXPECT_TRUE(desk.sawItselfInAwake);
  // The two roots are the scene's loadingRoot and the desk's own object.
  EXPECT_EQ(engine::GameObject::RootObjects().size(), 2u);  // no second desk made from Awake

  engine::SceneManager::LoadScene("Game");
  world.Frame();
  EXPECT_NE(engine::GameObject::Find("[SoundDesk]"), nullptr);
  EXPECT_EQ(&SoundDesk::Instance(), &desk);
}

TEST_F(ComponentSingletonTest, DestroyedInstanceIsReplacedByAFreshObject) {
  engine::GameObject* first = SoundDesk::Instance().gameObject();
  // The id is kept because `first` must not be read after the object is destroyed, and a new
  // object could reuse its address.
  const int firstId = first->GetInstanceID();
  engine::GameObject::Destroy(first);
  world.Frame();

  SoundDesk& again = SoundDesk::Instance();
  EXPECT_NE(again.gameObject()->GetInstanceID(), firstId);
  EXPECT_EQ(again.gameObject()->name(), "[SoundDesk]");
}

TEST_F(ComponentSingletonTest, HandPlacedCopyNeitherRegistersNorUnregisters) {
  SoundDesk& registered = SoundDesk::Instance();
  // A copy added by hand runs the same Awake but must leave the registered instance in place, and
  // its destruction must not clear that registration either.
  auto* placed = engine::GameObject::Create("placed")->AddComponent<SoundDesk>();
  EXPECT_EQ(&SoundDesk::Instance(), &registered);

  engine::GameObject::Destroy(placed->gameObject());
  world.Frame();
  EXPECT_EQ(&SoundDesk::Instance(), &registered);
}

TEST_F(ComponentSingletonTest, QuittingDestroysTheInstancesObject) {
  engine::GameObject* go = SoundDesk::Instance().gameObject();
  // A Ref reads as null once its object is gone, where the raw pointer would dangle.
  engine::Ref<engine::GameObject> ref(go);
  engine::Application::Quit();
  // Checked without running a frame: the object has to be gone by the time Quit returns.
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(ComponentSingletonTest, SceneComponentGoesWithItsScene) {
  FarmBoard& board = FarmBoard::Instance();
  EXPECT_EQ(board.gameObject()->name(), "[FarmBoard]");
  const int firstId = board.gameObject()->GetInstanceID();

  engine::SceneManager::LoadScene("Game");
  world.Frame();
  EXPECT_EQ(engine::GameObject::Find("[FarmBoard]"), nullptr);
  EXPECT_NE(FarmBoard::Instance().gameObject()->GetInstanceID(), firstId);
}

// ---- settings assets ----

struct Settings : KivUtils::SingletonAsset<Settings> {
  // Names the source the settings came from; "default" remains when no file was read.
  std::string origin = "default";
};
// The JSON library finds this through the type of its argument. at() throws when the key is
// missing, so a file without "origin" doesn't parse as Settings.
void from_json(const nlohmann::json& j, Settings& s) { j.at("origin").get_to(s.origin); }

class SingletonAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = std::filesystem::temp_directory_path() / ("paddy_asset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "config");
    engine::Resources::SetRoot(root);
    // A cached instance would hide the files under the new root.
    Settings::Destroy();
  }
  void TearDown() override {
    Settings::Destroy();
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(root);
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before anything reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / "config" / file) << text; }
  std::filesystem::path root;
};

TEST_F(SingletonAssetTest, PathIsConfigAndTheTypeName) { EXPECT_EQ(Settings::GetPath(), "config/Settings"); }

TEST_F(SingletonAssetTest, PhoneVariantFirstThenPlainThenEmpty) {
  struct Case {
    bool android, plain;
    const char* origin;
  };
  // The first row has both files, so "android" there proves the order; the next rows take files
  // away until the built-in value is left.
  const Case cases[] = {{true, true, "android"}, {false, true, "plain"}, {false, false, "default"}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(root / "config");
    std::filesystem::create_directories(root / "config");
    if (c.android) Write("Settings_Android.json", R"({"origin": "android"})");
    if (c.plain) Write("Settings.json", R"({"origin": "plain"})");
    // Without this, the second and third rows would get the instance loaded for the first.
    Settings::Destroy();
    EXPECT_EQ(Settings::Instance().origin, c.origin);
  }
}

TEST_F(SingletonAssetTest, UnreadableAssetIsLoggedAndPassedOver) {
  // Broken JSON in the file tried first: loading logs it and goes on to the plain file instead of
  // giving up or falling back to defaults.
  Write("Settings_Android.json", "{not json");
  Write("Settings.json", R"({"origin": "plain"})");
  engine::LogCapture log;
  EXPECT_EQ(Settings::Instance().origin, "plain");
  EXPECT_TRUE(log.ContainsPart("config/Settings_Android is not a readable Settings"));
}

}  // namespace
