#pragma once
// A list of callbacks a UI element invokes (a button's onClick, a toggle's onValueChanged).
// Invoke walks a snapshot, so a listener added or removed meanwhile counts from the next call;
// an exception out of a listener is logged and the others still run. Copies (Instantiate)
// start without listeners: listeners are wired by code, not carried by templates.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  UIEvent() = default;
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  ListenerId AddListener(Listener fn) {
    mListeners.emplace_back(++mNextId, std::move(fn));
    return mNextId;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(mListeners, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { mListeners.clear(); }
  int listenerCount() const { return static_cast<int>(mListeners.size()); }

  void Invoke(Args... args) const {
    auto snapshot = mListeners;
    for (const auto& [id, fn] : snapshot) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("UI callback failed: ") + e.what());
      } catch (...) {
        Log::Error("UI callback failed");
      }
    }
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> mListeners;
  ListenerId mNextId = 0;
};

}  // namespace engine
