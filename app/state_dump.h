#pragma once
// What the driver's `dump` prints: one JSON line with the stored player record ("save", as stored,
// or null) and "derived", state the game works out and never stores. Each derived member is a
// named getter, so a feature adds its own with one AddDerived call.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class StateDump {
 public:
  using Json = nlohmann::ordered_json;
  using Getter = std::function<Json()>;

  // A dump with the game's own members (DataManager's flags).
  static StateDump ForGame();

  // Members keep the order they were added in; a name added again replaces the getter.
  void AddDerived(std::string name, Getter getter);
  // A member of derived.panels: each panel adds its own key (what a test needs of that panel),
  // so panels added by different features sit side by side. Same order and replace rules.
  void AddPanel(std::string name, Getter getter);
  Json Build() const;
  std::string Line() const { return Build().dump(); }

  // The stored record parsed as JSON; a text that is no JSON comes out as a JSON string, so the
  // dump still shows what is stored. null when nothing is.
  static Json StoredSave();

 private:
  std::vector<std::pair<std::string, Getter>> mDerived;
  std::vector<std::pair<std::string, Getter>> mPanels;
};

}  // namespace app
