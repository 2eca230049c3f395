#pragma once
// The farm scene for the daily-reward panels: restarts on the same store at a chosen moment (a new
// process on the same save), and the panels' buttons by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/clock.h"
#include "engine/game_loop.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/ui/ui_manager.h"

class RewardPanelTest : public FarmSceneTest {
 protected:
  static int64_t Utc(const char* iso) { return *engine::Clock::ParseIsoUtcTicks(iso); }

  // A new process on the same store: the scene and services go, the clock is set, the game boots.
  void Restart(const char* iso, const std::function<void(DataSave&)>& prepare = nullptr) {
    ForgetServices();
    Forget();
    engine::GameLoop::ResetWorld();
    engine::Clock::SetVirtual(Utc(iso));
    Boot(prepare);
    HoldEvents();
  }

  template <class T>
  static T* OpenWindow() {
    UIManager* m = UIManager::Instance.get();
    return m && m->IsWindowOpen<T>() ? m->GetWindow<T>(true) : nullptr;
  }

  // The object of that name under `root` (depth first), or nullptr.
  static engine::Transform* Named(engine::Transform* root, const std::string& name) {
    if (root->name() == name) return root;
    for (engine::Transform* c : root->children())
      if (engine::Transform* f = Named(c, name)) return f;
    return nullptr;
  }
};
