// The headless mode of the desktop program: boots the game on a virtual clock and runs a script.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/driver.h"
#include "app/game_boot.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/open_url.h"
#include "engine/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/application.h"
#include "game/scenes/game_scene.h"

namespace app {

int RunHeadless(const Options& options) {
  if (!options.debug) engine::Log::SetMinLevel(engine::LogLevel::Warning);
  GameScene::showDebugButton = options.debug;
  if (const StoreSetup setup = InstallPrefStore(options); !setup.ok) {
    std::cerr << "paddy: " << setup.message << std::endl;
    return 1;
  }
  engine::Clock::UseVirtual(options.clockTicks ? *options.clockTicks : engine::Clock::UtcTicks());
  SeedRandom(options);
  engine::Screen::width = options.width;
  engine::Screen::height = options.height;
  // A scripted run opens no browser: the link is only logged.
  engine::OpenUrl::SetHandler([](const std::string& url) {
    engine::Log::Info("open " + url);
    return true;
  });
  if (options.scene) {
    if (!BootScene(*options.scene)) return 1;
  } else if (!BootGame()) {
    std::cerr << "paddy: the farm did not come up (see the log above)" << std::endl;
    return 1;
  }

  Driver driver(std::cout);
  int status = 0;
  if (options.script && *options.script == "-") {
    status = driver.Run(std::cin, std::cerr);
  } else if (options.script) {
    // A folder opens as a stream that reads nothing: the run would do nothing and call it success.
    std::error_code ec;
    if (std::filesystem::is_directory(*options.script, ec)) {
      std::cerr << "paddy: the script " << *options.script << " is a folder, not a file" << std::endl;
      return 1;
    }
    std::ifstream file(*options.script);
    if (!file) {
      std::cerr << "paddy: cannot read the script " << *options.script << std::endl;
      return 1;
    }
    status = driver.Run(file, std::cerr);
  }
  if (status == 0 && options.screenshot &&
      !engine::Renderer::Screenshot(*options.screenshot, options.width, options.height)) {
    std::cerr << "paddy: could not write " << *options.screenshot << std::endl;
    return 1;
  }
  // Closing the store moves its journal into the main file: the data folder is one file again.
  engine::Prefs::Install(nullptr);
  return status;
}

}  // namespace app
