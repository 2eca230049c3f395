#pragma once
// One listener table of the event bus: per event name, the callbacks in the order they were added,
// all of one signature kind. Dispatch walks the list as it was when the dispatch began: a change
// made meanwhile copies the list first, so only the next dispatch sees it.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/events/event_callback.h"

namespace KivEvents {

// Raised to the caller for a removal or a dispatch whose signature kind does not fit the name's
// listeners, and for any use of a disposed table.
class EventSignatureError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

namespace detail {
// A name's callbacks, shared by the table and by the dispatches running over it.
struct ListenerList {
  int refs = 0;
  const void* kind = nullptr;
  std::vector<EventCallback> callbacks;
};

// Counted handle to a ListenerList (one thread, so a plain count).
class ListenerRef {
 public:
  ListenerRef() = default;
  explicit ListenerRef(ListenerList* list) : mList(list) { Retain(); }
  ListenerRef(const ListenerRef& o) : mList(o.mList) { Retain(); }
  ListenerRef(ListenerRef&& o) noexcept : mList(o.mList) { o.mList = nullptr; }
  ListenerRef& operator=(ListenerRef o) noexcept {
    std::swap(mList, o.mList);
    return *this;
  }
  ~ListenerRef() {
    if (mList && --mList->refs == 0) delete mList;
  }
  ListenerList* operator->() const { return mList; }
  ListenerList& operator*() const { return *mList; }
  explicit operator bool() const { return mList != nullptr; }
  bool shared() const { return mList->refs > 1; }

 private:
  void Retain() {
    if (mList) ++mList->refs;
  }
  ListenerList* mList = nullptr;
};

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace detail

class EventTarget {
 public:
  EventTarget() = default;
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;

  // Appends the callback; a callback equal to a name's only listener is not added twice, and one of
  // another signature kind is refused with an error line.
  void Listen(std::string_view eventType, const EventCallback& callback);
  // Removes the most recently added equal callback; a name left without listeners disappears.
  void Remove(std::string_view eventType, const EventCallback& callback);
  // Calls the name's callbacks in order with the arguments; nothing happens for an unknown name.
  template <class... A>
  void Dispatcher(std::string_view eventType, const A&... args);
  // Removes every callback bound to the object, under every name.
  void RemoveTarget(const void* obj);
  void RemoveAll();
  // Empties the table for good: any later use raises EventSignatureError.
  void Dispose();

  bool HasListeners(std::string_view eventType) const;
  size_t ListenerCount(std::string_view eventType) const;

 private:
  using Table = std::unordered_map<std::string, detail::ListenerRef, detail::NameHash, std::equal_to<>>;

  void CheckUsable() const;
  // The name's list, copied first when a running dispatch still walks it.
  static detail::ListenerList& Writable(detail::ListenerRef& list);
  // Drops callbacks whose receiver was destroyed; returns false when none is left.
  static bool PruneDead(detail::ListenerRef& list);
  [[noreturn]] static void ThrowKind(const char* operation, std::string_view eventType);

  Table ListenerDictionary;
  bool mDisposed = false;
};

template <class... A>
void EventTarget::Dispatcher(std::string_view eventType, const A&... args) {
  if (mDisposed) CheckUsable();
  auto it = ListenerDictionary.find(eventType);
  if (it == ListenerDictionary.end()) return;
  // Holding the list keeps it unchanged and alive for the whole walk, whatever the callbacks do to
  // the table (or to this target).
  const detail::ListenerRef list = it->second;
  if (list->kind != detail::kKindOf<A...>) ThrowKind("Dispatcher", eventType);
  const std::tuple<const A&...> packed(args...);
  for (const EventCallback& callback : list->callbacks)
    if (callback.alive()) callback.Invoke(&packed);
}

}  // namespace KivEvents
