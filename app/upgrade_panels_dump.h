#pragma once
// The seed upgrade, land upgrade and estate panels in `dump` (derived.panels.seedUp, .landUp,
// .estate): whether each is open and, once it has been opened, every row as the panel shows it.
namespace app {

class StateDump;

void RegisterUpgradePanelDump(StateDump& dump);

}  // namespace app
