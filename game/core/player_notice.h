#pragma once
// Messages for the player about the saved game (a damaged save restored from a backup, progress
// that will not be kept) posted before the farm is on screen; the HUD shows each as a message tip
// when it comes up, and shows those posted later at once.
#include <string>
#include <vector>

class PlayerNotice {
 public:
  static void Post(const std::string& text);
  // Shows the text as a message tip at once when the farm is up, else posts it.
  static void Tell(const std::string& text);
  // The notices not shown yet, oldest first; they count as shown from here on.
  static std::vector<std::string> TakeAll();
  // Every notice posted since the last Clear (tests and the driver's dump read it).
  static const std::vector<std::string>& Posted();
  static void Clear();
};
