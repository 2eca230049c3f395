/*
 * Keeps player notices in two lists: pending, which TakeAll drains for display, and posted, a
 * record that stays until Clear.
 */
#include "game/core/player_notice.h"

#include "engine/log.h"
#include "game/farm/tip_manager.h"

namespace {
struct Notices {
  std::vector<std::string> pending;
  std::vector<std::string> posted;
};
Notices& State() {
  static Notices notices;
  return notices;
}
}  // namespace

void PlayerNotice::Post(const std::string& text) {
  engine::Log::Info("notice: " + text);
  State().pending.push_back(text);
  State().posted.push_back(text);
}

void PlayerNotice::Tell(const std::string& text) {
  TipManager& tips = TipManager::Instance();
  if (!tips.trsRoot) {
    Post(text);
    return;
  }
  engine::Log::Info("notice: " + text);
  // Goes to posted alone; a pending entry as well would make the next TakeAll hand out a text
  // already shown.
  State().posted.push_back(text);
  tips.ShowMsg(text);
}

std::vector<std::string> PlayerNotice::TakeAll() {
  std::vector<std::string> taken;
  // Swapping empties pending as it is read, so no notice is handed out twice.
  taken.swap(State().pending);
  return taken;
}

const std::vector<std::string>& PlayerNotice::Posted() { return State().posted; }

void PlayerNotice::Clear() {
  State().pending.clear();
  State().posted.clear();
}
