/*
 * Keeps two independent maps of callback lists, one for events without data and one for events
 * with it, so a key may be in both. On appends without looking for duplicates, while Off and Emit
 * go through shared templates that only log a warning for an unknown key.
 */
#include "game/events/message_center.h"

#include <algorithm>
#include <tuple>

#include "engine/log.h"

namespace KivEvents {
namespace {

template <class List>
void RemoveLast(List& list, const typename List::value_type& callback) {
  auto last = std::find(list.rbegin(), list.rend(), callback);
  // A reverse iterator's base lies one past its element, hence the step first: for A, B, A the
  // match is at index 2 and the base after stepping is also 2, so the last A goes.
  if (last != list.rend()) list.erase(std::next(last).base());
}

template <class Map>
void OffIn(Map& map, const std::string& key, const typename Map::mapped_type::value_type& callback) {
  auto it = map.find(key);
  if (it == map.end()) {
    engine::Log::Warning("[off]没有这个定义的事件:" + key);
    return;
  }
  RemoveLast(it->second, callback);
}

// The list is copied so that callbacks may change or remove it meanwhile.
template <class Map>
void EmitIn(const Map& map, const std::string& key, const void* packedArgs) {
  auto it = map.find(key);
  if (it == map.end()) {
    engine::Log::Warning("[emit]没有这个定义的事件:" + key);
    return;
  }
  const auto callbacks = it->second;
  for (const auto& callback : callbacks)
    if (callback.alive()) callback.Invoke(packedArgs);
}

}  // namespace

void MessageCenter::On(const std::string& key, const GlobalDelegate<>& callback) {
  mDicEvents0[key].push_back(callback);
}

void MessageCenter::On(const std::string& key, const GlobalDelegate<EventData>& callback) {
  mDicEvents1[key].push_back(callback);
}

void MessageCenter::Off(const std::string& key, const GlobalDelegate<>& callback) { OffIn(mDicEvents0, key, callback); }

void MessageCenter::Off(const std::string& key, const GlobalDelegate<EventData>& callback) {
  OffIn(mDicEvents1, key, callback);
}

void MessageCenter::Emit(const std::string& key) { EmitIn(mDicEvents0, key, nullptr); }

void MessageCenter::Emit(const std::string& key, const EventData& data) {
  // Invoke gets a tuple of references, as in EventTarget::Dispatcher; it lives on this stack frame
  // until the last callback returns.
  const std::tuple<const EventData&> packed(data);
  EmitIn(mDicEvents1, key, &packed);
}

void MessageCenter::Remove(const std::string& key) {
  mDicEvents0.erase(key);
  mDicEvents1.erase(key);
}

void MessageCenter::ClearAll() {
  mDicEvents0.clear();
  mDicEvents1.clear();
}

}  // namespace KivEvents
