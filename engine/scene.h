#pragma once
// Scenes are registered builders: loading one destroys every root object not kept with
// DontDestroyOnLoad, then runs the builder. The build index is the registration order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0; }
};

// A background load. progress climbs to 0.9 while the load steps run (one per frame); with
// allowSceneActivation false it stays there; once allowed, the scene replaces the current one at the
// end of a frame, progress becomes 1 and isDone true.
class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  float progress() const { return mProgress; }
  bool isDone() const { return mDone; }
  // Runs when the scene has been activated (at once if it already was).
  void OnCompleted(std::function<void()> fn);

 private:
  friend class SceneManager;
  float mProgress = 0;
  bool mDone = false;
  int mScene = -1;
  size_t mStepsDone = 0;
  std::vector<std::function<void()>> mCompleted;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // loadSteps run one per frame during an async load (preloading pictures, say); a scene without them
  // takes one frame to reach 0.9.
  static void RegisterScene(std::string name, Builder build, std::vector<std::function<void()>> loadSteps = {});

  // Replaces the current scene: at once when called outside a frame, at the end of the frame when
  // called from inside one (a callback never sees its own scene freed under it).
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  // nullptr (logged) for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
  // Called after each scene has been built (before its Starts).
  static void AddSceneLoadedListener(std::function<void(const Scene&)> fn);

  // Frame loop: runs pending loads and async steps at the end of the frame.
  static void ProcessPending();
  // Forgets the active scene and pending loads (registrations stay).
  static void Reset();
  // Forgets registrations as well.
  static void ClearRegistrations();
};

}  // namespace engine
