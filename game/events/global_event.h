#pragma once
// The process-wide event bus: state changes are announced by name and every listener runs at once,
// in the order it was added, on the caller's stack. A static front over one shared EventTarget.
//
//   GlobalEvent::Addlistener(UIEvenets::CoinDirty, this, &UICoin::OnCoinDirty);     // in OnEnable
//   GlobalEvent::Removelistener(UIEvenets::CoinDirty, this, &UICoin::OnCoinDirty);  // in OnDisable
//   GlobalEvent::Dispatcher(UIEvenets::Seed, seedId);                                // int argument
//
// Listeners removed or added during a dispatch change only the next dispatch. An exception out of a
// listener ends its dispatch and reaches the code that dispatched. A listener that is a scene
// component is skipped once the component is destroyed (and dropped the next time a listener is added
// to that name); any other receiver removes its callbacks before it goes.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/events/event_callback.h"
#include "game/events/event_target.h"
#include "game/events/game_events.h"
#include "game/events/global_events.h"
#include "game/events/ui_evenets.h"

namespace KivEvents {

namespace detail {
// Text arguments travel as std::string, so Dispatcher(name, "abc") reaches GlobalDelegate<std::string>.
template <class T>
decltype(auto) PackArgument(const T& value) {
  if constexpr (!std::is_same_v<T, std::string> && std::is_convertible_v<const T&, std::string_view>)
    return std::string(std::string_view(value));
  else
    return (value);
}
}  // namespace detail

class GlobalEvent {
 public:
  GlobalEvent() = default;
  // Disposes the shared table: the bus is unusable until SetTarget gives it a new one.
  void Dispose();

  // The shared table, created on first use.
  static EventTarget& Target() {
    if (!sTarget) sTarget = std::make_unique<EventTarget>();
    return *sTarget;
  }
  static void SetTarget(std::unique_ptr<EventTarget> target) { sTarget = std::move(target); }

  template <class... A>
  static void Addlistener(std::string_view eventType, const GlobalDelegate<A...>& callback) {
    Target().Listen(eventType, callback);
  }
  template <class R, class C, class... P>
  static void Addlistener(std::string_view eventType, R* receiver, void (C::*handler)(P...)) {
    Addlistener(eventType, GlobalDelegate(receiver, handler));
  }
  template <class R, class C, class... P>
  static void Addlistener(std::string_view eventType, R* receiver, void (C::*handler)(P...) const) {
    Addlistener(eventType, GlobalDelegate(receiver, handler));
  }
  template <class... P>
  static void Addlistener(std::string_view eventType, void (*handler)(P...)) {
    Addlistener(eventType, GlobalDelegate(handler));
  }

  template <class... A>
  static void Removelistener(std::string_view eventType, const GlobalDelegate<A...>& callback) {
    Target().Remove(eventType, callback);
  }
  template <class R, class C, class... P>
  static void Removelistener(std::string_view eventType, R* receiver, void (C::*handler)(P...)) {
    Removelistener(eventType, GlobalDelegate(receiver, handler));
  }
  template <class R, class C, class... P>
  static void Removelistener(std::string_view eventType, R* receiver, void (C::*handler)(P...) const) {
    Removelistener(eventType, GlobalDelegate(receiver, handler));
  }
  template <class... P>
  static void Removelistener(std::string_view eventType, void (*handler)(P...)) {
    Removelistener(eventType, GlobalDelegate(handler));
  }

  // Zero to five arguments; their types must be the name's signature kind exactly (an int listener
  // is not reached with a long), or EventSignatureError is raised and no listener runs.
  template <class... A>
    requires(sizeof...(A) <= 5)
  static void Dispatcher(std::string_view eventType, const A&... args) {
    Target().Dispatcher(eventType, detail::PackArgument(args)...);
  }

  // `obj` as the whole object: callbacks added through any of its base pointers go too.
  template <class R>
  static void RemoveTarget(const R* obj) {
    if constexpr (std::is_polymorphic_v<R>)
      Target().RemoveTarget(dynamic_cast<const void*>(obj));
    else
      Target().RemoveTarget(static_cast<const void*>(obj));
  }
  static void RemoveAll() { Target().RemoveAll(); }

 private:
  static inline std::unique_ptr<EventTarget> sTarget;
};

}  // namespace KivEvents
