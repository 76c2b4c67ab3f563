// The headless front end's command line: the game on a fixed clock with no window, no audio device and
// no SDL at all. --headless is accepted, and changes nothing. Also what `tarnwick` is in a build
// without the window front end.
#include <CLI/CLI.hpp>

#include "app/common/CommandLine.h"
#include "app/common/Options.h"
#include "app/common/PendingNotifications.h"
#include "app/headless/HeadlessRun.h"
#include "engine/core/Log.h"
#include "engine/platform/CrashReport.h"

int main(int argc, char** argv) {
  eng::reportCrashes();
  CLI::App cli{"Tarnwick: peel the fruit, dodge the blades, blend the juice."};
  app::Options options;
  options.contentDir = TARNWICK_CONTENT_DIR;
  app::addOptions(cli, options);
  cli.footer(app::exitCodesHelp(false));
  if (auto exitCode = app::parseCommandLine(cli, argc, argv)) return *exitCode;

  if (options.dumpSave) return app::dumpSave(*options.dumpSave);
  if (options.listNotifications) return app::printPendingNotifications(options);
#ifdef TARNWICK_WINDOW_NAME_WITHOUT_WINDOW
  if (!options.headless) eng::log::info("no window front end in this build: running headless");
#endif
  return app::runHeadless(options);
}
