#pragma once
// A second message hub beside the event bus, independent of it: named events without data and named
// events carrying an EventData record. Keys live from their first On until Remove or ClearAll.
//   MessageCenter::Instance().On("x", this, &Panel::OnX);
//   MessageCenter::Instance().Emit("x");
#include <string>
#include <unordered_map>
#include <vector>

#include "game/events/event_callback.h"
#include "game/events/event_data.h"
#include "game/util/singleton.h"

namespace KivEvents {

using CommonEvent = std::vector<GlobalDelegate<>>;
using CommonEventWithData = std::vector<GlobalDelegate<EventData>>;

class MessageCenter : public KivUtils::Singleton<MessageCenter> {
 public:
  MessageCenter() = default;

  void Init() { ClearAll(); }

  void On(const std::string& key, const GlobalDelegate<>& callback);
  void On(const std::string& key, const GlobalDelegate<EventData>& callback);
  // Removes the most recently added equal callback; the key stays even when its list empties.
  void Off(const std::string& key, const GlobalDelegate<>& callback);
  void Off(const std::string& key, const GlobalDelegate<EventData>& callback);
  // On(key, this, &Type::Handler) and Off alike: the handler takes nothing or an EventData.
  template <class R, class F>
  void On(const std::string& key, R* receiver, F handler) {
    On(key, GlobalDelegate(receiver, handler));
  }
  template <class R, class F>
  void Off(const std::string& key, R* receiver, F handler) {
    Off(key, GlobalDelegate(receiver, handler));
  }

  // Runs the key's callbacks in order, as the list was when the emit began.
  void Emit(const std::string& key);
  void Emit(const std::string& key, const EventData& data);

  void Remove(const std::string& key);
  void ClearAll();

 private:
  std::unordered_map<std::string, CommonEvent> mDicEvents0;
  std::unordered_map<std::string, CommonEventWithData> mDicEvents1;
};

}  // namespace KivEvents
