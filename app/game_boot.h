#pragma once
// Setting the game up from the command line, shared by the window and the headless driver: the
// preference store of the data folder, the random seed, the scenes, and the boot through the
// loading screen (which runs App::Init and hands over to the farm).
#include <cstdint>
#include <string>

#include "app/options.h"

namespace app {

// The SQLite store of the data folder. The default folder falls back to an in-memory store (logged)
// when it cannot be opened; a folder given with --data-dir does not: then this returns false.
bool InstallPrefStore(const Options& options);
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
