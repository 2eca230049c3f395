#pragma once
// A scene component that ties one event name of the bus to a list of actions set up with the scene:
// while the component is enabled, every dispatch of the name runs the actions in order. Scene objects
// react to bus events this way without code of their own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace KivEvents {

class GlobalEventListener : public engine::ComponentOf<GlobalEventListener> {
 public:
  GlobalEventListener() = default;
  // A copy is not subscribed until it is enabled itself.
  GlobalEventListener(const GlobalEventListener& o) : ComponentOf(o), EVENT_NAME(o.EVENT_NAME), events(o.events) {}

  std::string EVENT_NAME = "DefaultEvent";
  std::vector<std::function<void()>> events;

  void OnEnable() override;
  // Unsubscribes from the name it subscribed under, even if EVENT_NAME was changed meanwhile.
  void OnDisable() override;
  void OnMessageReceive();

 private:
  std::optional<std::string> mSubscribedName;
};

}  // namespace KivEvents
