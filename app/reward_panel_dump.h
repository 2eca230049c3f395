#pragma once
// The driver's view of the daily-reward panels (sign-in calendar, offline earnings, speed-up) under
// "derived.panels" of `dump`.
namespace app {
class StateDump;

void AddRewardPanelDump(StateDump& dump);
}  // namespace app
