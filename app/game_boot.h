#pragma once
// Setting the game up from the command line, shared by the window and the headless driver: the
// preference store of the data folder, the random seed, the scenes, and the boot through the
// loading screen (which runs App::Init and hands over to the farm).
#include <cstdint>
#include <string>

#include "app/options.h"

namespace app {

struct StoreSetup {
  bool ok = false;
  std::string message;     // why not, naming the folder or file, for the terminal
  std::string playerText;  // the same for the player's message box
};
// Locks the data folder for this process and installs its SQLite store. A folder that another game
// holds is refused. The default folder falls back to an in-memory store when its store cannot be
// opened (logged, and a notice tells the player); a folder given with --data-dir does not.
StoreSetup InstallPrefStore(const Options& options);
// Seeds the shared generator with --seed, or a fresh seed; returns the seed used.
uint64_t SeedRandom(const Options& options);
// Registers the game's scenes, the loading screen first (once per process).
void RegisterScenes();
// Opens the loading screen: from the next frames on it runs the start-up and loads the farm.
void StartGame();
// Opens a showcase scene (--scene) instead of the game; the frames from then on run it.
void StartScene(const std::string& name);
// The headless form: silent sound, StartScene and one frame.
bool BootScene(const std::string& name);
// The farm scene ("Game") is the active one.
bool FarmIsUp();
// The headless boot: silent sound, StartGame, then frames until the farm is up. The frames take no game time,
// so the virtual clock still reads --clock when the script begins. False (logged) when the farm
// did not come up.
bool BootGame();

}  // namespace app
