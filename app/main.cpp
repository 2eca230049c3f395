// paddy: the window by default, the headless script driver, or check-config.
#include <iostream>

#include "app/check_config.h"
#include "app/driver.h"
#include "app/options.h"
#include "app/saves_command.h"
#include "app/simulate.h"
#include "app/window_mode.h"
#include "game/version.h"

// A usage error exits with 2 before any mode starts. After that, the order of the tests decides
// which mode wins when several are asked for.
int main(int argc, char** argv) {
  const app::ParsedOptions parsed = app::ParseOptions(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "paddy: " << parsed.error << "\nTry 'paddy --help'." << std::endl;
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    // Built only for its command table; no script is run on it.
    app::Driver driver(std::cout);
    std::cout << app::HelpText() << "\nScript commands (docs/driver.md):\n" << driver.CommandSummary();
    return 0;
  }
  if (options.version) {
    std::cout << "paddy " << game::VersionText() << std::endl;
    return 0;
  }
  if (options.checkConfig) return RunCheckConfig(options.checkConfigDir);
  if (options.saves) return app::RunSaves(options);
  // Has to stand before the plain headless test, which would otherwise take the simulation runs
  // too.
  if (options.headless && options.simulateDays > 0) return app::RunSimulation(options);
  if (options.headless) return app::RunHeadless(options);
  // Reached only without --headless; RunHeadless saves its own screenshot after the script.
  if (options.screenshot) return app::RunScreenshot(options);
  // Without --size the window takes its size from the display (app/window_size.h).
  return app::RunWindow(options);
}
