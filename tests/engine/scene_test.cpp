// Scene loading, kept objects and background loads with activation held back.
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"

namespace engine {
namespace {

// Global, because the probes that write to it are made by scene builders and destroyed with their
// scenes, while the tests still need their last events.
std::vector<std::string> gEvents;

// Notes each lifecycle call with its object's name, so one list shows the order across objects and
// scenes.
class Probe : public ComponentOf<Probe> {
 public:
  void Awake() override { gEvents.push_back(name() + ":Awake"); }
  void OnEnable() override { gEvents.push_back(name() + ":OnEnable"); }
  void Start() override { gEvents.push_back(name() + ":Start"); }
  void OnDestroy() override { gEvents.push_back(name() + ":OnDestroy"); }
};

// Asks for a scene load from inside its Update.
class Loader : public ComponentOf<Loader> {
 public:
  void Update() override {
    if (target.empty()) return;
    // Inside a frame this only notes the request. The object is therefore still alive below, where
    // it clears its target, so as not to ask again, and reads its own name.
    SceneManager::LoadScene(target);
    target.clear();
    gEvents.push_back("still-alive:" + name());
  }
  std::string target;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    // Build indexes follow the order of registration, so starting from an empty registry makes
    // Loading 0 and Game 1.
    SceneManager::ClearRegistrations();
    SceneManager::RegisterScene("Loading", [] {
      // Created inactive, so no Awake runs until the whole tree is built; SetActive(true) then
      // wakes the root before its child.
      auto* root = GameObject::Create("LoadingRoot", nullptr, false);
      root->AddComponent<Probe>();
      GameObject::Create("bar", root->transform())->AddComponent<Probe>();
      root->SetActive(true);
    });
    // Besides its builder, Game has three load steps that do nothing but count, so a test can see
    // how many of them a background load has run.
    SceneManager::RegisterScene(
        "Game",
        [] {
          auto* root = GameObject::Create("Farm", nullptr, false);
          root->AddComponent<Probe>();
          GameObject::Create("land0", root->transform())->AddComponent<Probe>();
          root->SetActive(true);
        },
        {[this] { ++stepsRun; }, [this] { ++stepsRun; }, [this] { ++stepsRun; }});
  }
  // The load steps hold a pointer to this fixture, so they must not stay registered after it is
  // gone.
  void TearDown() override { SceneManager::ClearRegistrations(); }

  TestWorld world;
  int stepsRun = 0;
};

TEST_F(SceneTest, LoadSceneReplacesTheCurrentOneAndKeepsDontDestroyOnLoad) {
  SceneManager::LoadScene("Loading");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  auto* keeper = GameObject::Create("AudioManager");
  keeper->AddComponent<Probe>();
  DontDestroyOnLoad(keeper);
  // Held as a Ref because the object is destroyed below; it then turns false, where a plain
  // pointer would dangle.
  Ref<GameObject> loadingRoot = GameObject::Find("LoadingRoot");
  // Lets the waiting Start calls run now, so that the cleared list holds only the events of the
  // scene change.
  world.Frame();
  gEvents.clear();

  SceneManager::LoadScene("Game");
  // Outside a frame the load takes effect inside LoadScene itself, so the old root is gone without
  // another frame.
  EXPECT_FALSE(loadingRoot);
  EXPECT_EQ(GameObject::Find("AudioManager"), keeper);
  EXPECT_NE(GameObject::Find("Farm/land0"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  // Old scene gone first; the new scene runs every Awake/OnEnable before any Start.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"LoadingRoot:OnDestroy", "bar:OnDestroy", "Farm:Awake",
                                              "Farm:OnEnable", "land0:Awake", "land0:OnEnable"}));
  gEvents.clear();
  world.Frame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Farm:Start", "land0:Start"}));

  // Reloading by build index builds a fresh copy.
  Ref<GameObject> farm = GameObject::Find("Farm");
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  EXPECT_FALSE(farm);
  EXPECT_NE(GameObject::Find("Farm"), nullptr);
}

TEST_F(SceneTest, LoadSceneInsideAFrameWaitsForTheEndOfTheFrame) {
  SceneManager::LoadScene("Loading");
  auto* loader = GameObject::Find("bar")->AddComponent<Loader>();
  loader->target = "Game";
  world.Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
  ASSERT_FALSE(gEvents.empty());
  // Shows that Update ran on to its end after it had asked for a scene that replaces its own
  // object.
  EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "still-alive:bar"), gEvents.end());
  EXPECT_EQ(GameObject::Find("LoadingRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::LoadScene("Loading");
  auto op = SceneManager::LoadSceneAsync("Game");
  ASSERT_TRUE(op);
  // Has to be set before the first frame that could finish the load.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  std::vector<float> seen;
  // Five frames for three steps: the two spare ones show that the progress stays at 0.9 while
  // activation is held back.
  for (int i = 0; i < 5; ++i) {
    world.Frame();
    seen.push_back(op->progress());
  }
  EXPECT_EQ(stepsRun, 3) << "one load step per frame";
  // The steps share the first 0.9 evenly, 0.3 for each of the three; the last 0.1 comes only with
  // activation.
  EXPECT_FLOAT_EQ(seen[0], 0.3f);
  EXPECT_FLOAT_EQ(seen[1], 0.6f);
  EXPECT_FLOAT_EQ(seen[2], 0.9f);
  EXPECT_FLOAT_EQ(seen[4], 0.9f) << "held back";
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  EXPECT_NE(GameObject::Find("LoadingRoot"), nullptr);

  bool completed = false;
  // Added after all the steps have run but before activation, which is what completes the load.
  op->OnCompleted([&] { completed = true; });
  op->allowSceneActivation = true;
  world.Frame();
  EXPECT_TRUE(op->isDone()) << "done means activated";
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
  EXPECT_EQ(GameObject::Find("LoadingRoot"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAndFailingBuildersAreLogged) {
  LogCapture log;
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
  // Only indexes 0 and 1 are registered. Like the unknown name above, this logs one line and loads
  // nothing.
  SceneManager::LoadScene(7);
  EXPECT_EQ(log.lines().size(), 2u);
  SceneManager::RegisterScene("Broken", [] {
    // Created before the exception, and still there afterwards: a failing builder is not undone,
    // and its half-built scene becomes the active one.
    GameObject::Create("half");
    throw std::runtime_error("missing picture");
  });
  SceneManager::LoadScene("Broken");
  EXPECT_TRUE(log.ContainsPart("missing picture"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Broken");
  EXPECT_NE(GameObject::Find("half"), nullptr);
}

// A builder or load step may register scenes (even replace its own): the definitions it came
// from can move, so the running one must not depend on them.
TEST_F(SceneTest, BuildersAndStepsMayRegisterScenes) {
  std::vector<std::string> seen;
  SceneManager::AddSceneLoadedListener([&](const Scene& scene) { seen.push_back(scene.name); });
  auto registerMany = [](const std::string& prefix) {
    for (int i = 0; i < 64; ++i) SceneManager::RegisterScene(prefix + std::to_string(i), [] {});
  };
  // At 23 characters this is longer than libstdc++ stores inside the string object, so the text
  // lives on the heap and depends on the lambda that owns it.
  const std::string marker = "built after registering";
  // The builder reads its captured marker after it has replaced itself, so it has to stay alive
  // until it returns, even though the registry already holds another one under its name.
  SceneManager::RegisterScene(
      "Self",
      [registerMany, marker] {
        registerMany("extra");
        SceneManager::RegisterScene("Self", [] {});  // replaces the builder that is running
        GameObject::Create(marker);
      });
  SceneManager::LoadScene("Self");
  EXPECT_NE(GameObject::Find(marker), nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"Self"});

  SceneManager::RegisterScene("Again", [registerMany] { registerMany("again"); },
                              {[registerMany] {
                                registerMany("step");
                                // Replaces the definition whose step is running. The load that has
                                // already begun must still finish, activate and report the scene
                                // once.
                                SceneManager::RegisterScene("Again", [] {}, {[] {}});
                              }});
  auto op = SceneManager::LoadSceneAsync("Again");
  ASSERT_TRUE(op);
  // One frame is enough, because the only step and the activation happen in the same one.
  world.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(seen, (std::vector<std::string>{"Self", "Again"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Again");
}

}  // namespace
}  // namespace engine
