#pragma once
// The upgrade panels on the real farm: opened by the HUD button a player taps, their rows and
// buttons found by name, and the coin pop-ups that appear counted as a player would see them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/farm/tip_manager.h"
#include "game/farm/ui_coin_tip.h"
#include "game/panels/price_colors.h"
#include "game/ui/ui_manager.h"

class UpgradePanelTest : public FarmSceneTest {
 protected:
  // The tap on the HUD button, then the open animation and the touch lock run out.
  void TapHud(const char* name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    hud()->OnBtnClick(button->transform());
    world.Advance(0.7f);
  }
  // The window of that type once the window manager has made it.
  template <class T>
  static T* Window() {
    for (engine::Transform* child : UIManager::Instance->transform()->children())
      if (T* w = child->gameObject()->template GetComponent<T>()) return w;
    return nullptr;
  }
  template <class Item, class Panel>
  static Item* Row(Panel* panel, int i) {
    return panel->trsContent->GetChild(i)->gameObject()->template GetComponent<Item>();
  }
  static engine::Transform* Find(engine::Transform* t, const std::string& name) {
    if (t->name() == name) return t;
    for (engine::Transform* c : t->children())
      if (engine::Transform* f = Find(c, name)) return f;
    return nullptr;
  }
  static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
  static bool Green(const engine::Text* t) { return t->color == PriceColors::Ok(); }
  static bool Red(const engine::Text* t) { return t->color == PriceColors::Less(); }

  // Runs `seconds` of frames and counts the coin pop-ups that came up in that time.
  int CoinPopUps(float seconds) {
    int count = 0;
    std::set<const UICoinTip*> shown;
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      world.Frame();
      std::set<const UICoinTip*> now;
      for (UICoinTip* tip : TipManager::Instance().trsRoot->GetComponentsInChildren<UICoinTip>(false)) {
        now.insert(tip);
        if (!shown.count(tip)) ++count;
      }
      shown = now;
    }
    return count;
  }
  int Sounds(const std::string& name) const {
    int n = 0;
    for (const std::string& s : FarmKit::counters().sounds) n += s == name;
    return n;
  }
};
