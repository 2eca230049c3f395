/*
 * Keeps a table from event name to a counted list of callbacks and changes it without disturbing a
 * dispatch in progress. A dispatch holds its own handle to the list, so Listen, Remove and
 * RemoveTarget edit through Writable, which swaps in a copy when the list is shared. They also
 * erase a name whose list runs empty, so a name found in the table has at least one callback,
 * though its receiver may be dead.
 */
#include "game/events/event_target.h"

#include <algorithm>

#include "engine/log.h"

namespace KivEvents {

void EventTarget::Listen(std::string_view eventType, const EventCallback& callback) {
  CheckUsable();
  auto it = ListenerDictionary.find(eventType);
  // Dead callbacks go before the kind is compared, so a name whose receivers are all gone can be
  // taken over by another signature kind.
  if (it != ListenerDictionary.end() && !PruneDead(it->second)) {
    ListenerDictionary.erase(it);
    it = ListenerDictionary.end();
  }
  if (it == ListenerDictionary.end()) {
    // The count starts at 0 because the handle's constructor raises it to 1.
    detail::ListenerRef list(new detail::ListenerList{0, callback.kind(), {callback}});
    ListenerDictionary.emplace(std::string(eventType), std::move(list));
    return;
  }
  detail::ListenerRef& list = it->second;
  // Only a lone equal callback is caught: after A, B a second A is appended and runs twice per
  // dispatch.
  if (list->callbacks.size() == 1 && list->callbacks.front() == callback) return;
  if (callback.kind() != list->kind) {
    engine::Log::Error("Linsten: " + std::string(eventType) + " Error,You Must linsten Same Signed Function");
    return;
  }
  Writable(list).callbacks.push_back(callback);
}

void EventTarget::Remove(std::string_view eventType, const EventCallback& callback) {
  CheckUsable();
  auto it = ListenerDictionary.find(eventType);
  if (it == ListenerDictionary.end()) return;
  detail::ListenerRef& list = it->second;
  if (callback.kind() != list->kind) ThrowKind("Removelistener", eventType);
  const auto& callbacks = list->callbacks;
  auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
  if (last == callbacks.rend()) return;
  // For A, B, A the match is the last A, so base() is the end and 3 - 1 gives 2. An index still
  // fits after Writable has moved the table to a copy; an iterator would not.
  const auto index = std::distance(callbacks.begin(), last.base()) - 1;
  auto& writable = Writable(list).callbacks;
  writable.erase(writable.begin() + index);
  if (writable.empty()) ListenerDictionary.erase(it);
}

void EventTarget::RemoveTarget(const void* obj) {
  CheckUsable();
  for (auto it = ListenerDictionary.begin(); it != ListenerDictionary.end();) {
    auto bound = [obj](const EventCallback& c) { return c.receiver() == obj; };
    // Tested first so that a shared list without the object is not copied for nothing.
    if (std::any_of(it->second->callbacks.begin(), it->second->callbacks.end(), bound))
      std::erase_if(Writable(it->second).callbacks, bound);
    it = it->second->callbacks.empty() ? ListenerDictionary.erase(it) : std::next(it);
  }
}

void EventTarget::RemoveAll() {
  CheckUsable();
  ListenerDictionary.clear();
}

void EventTarget::Dispose() {
  ListenerDictionary.clear();
  mDisposed = true;
}

bool EventTarget::HasListeners(std::string_view eventType) const {
  return ListenerDictionary.find(eventType) != ListenerDictionary.end();
}

size_t EventTarget::ListenerCount(std::string_view eventType) const {
  auto it = ListenerDictionary.find(eventType);
  return it == ListenerDictionary.end() ? 0 : it->second->callbacks.size();
}

void EventTarget::CheckUsable() const {
  if (mDisposed) throw EventSignatureError("EventTarget: the listener table was disposed");
}

detail::ListenerList& EventTarget::Writable(detail::ListenerRef& list) {
  if (list.shared()) list = detail::ListenerRef(new detail::ListenerList{0, list->kind, list->callbacks});
  return *list;
}

bool EventTarget::PruneDead(detail::ListenerRef& list) {
  auto dead = [](const EventCallback& c) { return !c.alive(); };
  if (std::any_of(list->callbacks.begin(), list->callbacks.end(), dead))
    std::erase_if(Writable(list).callbacks, dead);
  return !list->callbacks.empty();
}

void EventTarget::ThrowKind(const char* operation, std::string_view eventType) {
  throw EventSignatureError(std::string(operation) + ": " + std::string(eventType) +
                            " has listeners of another signature kind");
}

}  // namespace KivEvents
