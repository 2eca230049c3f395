#pragma once
// Setting the game up from the command line, shared by the window and the headless driver: the
// preference store of the data folder, the random seed, and the game state brought up as the
// loading scene will.
#include <cstdint>

#include "app/options.h"

namespace app {

// The SQLite store of the data folder; an in-memory one (logged) when it cannot be opened.
void InstallPrefStore(const Options& options);
// Seeds the shared generator with --seed, or a fresh seed; returns the seed used.
uint64_t SeedRandom(const Options& options);
// Brings the game state up as the loading screen does when it starts: App::Init (record, tables,
// task, title, badges, bonuses). Once the loading scene exists it makes this call itself.
void BootGame();

}  // namespace app
