#include "game/events/global_event_listener.h"

#include "game/events/global_event.h"

namespace KivEvents {

void GlobalEventListener::OnEnable() {
  GlobalEvent::Addlistener(EVENT_NAME, this, &GlobalEventListener::OnMessageReceive);
  mSubscribedName = EVENT_NAME;
}

void GlobalEventListener::OnDisable() {
  if (!mSubscribedName) return;
  const std::string name = std::move(*mSubscribedName);
  mSubscribedName.reset();
  GlobalEvent::Removelistener(name, this, &GlobalEventListener::OnMessageReceive);
}

void GlobalEventListener::OnMessageReceive() {
  // A copy, so an action may change the list without disturbing this run.
  const auto actions = events;
  for (const auto& action : actions)
    if (action) action();
}

}  // namespace KivEvents
