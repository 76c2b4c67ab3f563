// The game's command line: a window when there is a display to open one on, headless otherwise
// (or when asked with --headless).
#include <SDL.h>

#include <CLI/CLI.hpp>

#include "app/common/CommandLine.h"
#include "app/common/Options.h"
#include "app/common/PendingNotifications.h"
#include "app/desktop/DesktopRun.h"
#include "app/desktop/DisplayOptions.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/RenderScale.h"
#include "app/headless/HeadlessRun.h"
#include "engine/core/Log.h"
#include "engine/platform/CrashReport.h"

int main(int argc, char** argv) {
  eng::reportCrashes();
  CLI::App cli{"Tarnwick: peel the fruit, dodge the blades, blend the juice."};
  app::Options options;
  options.contentDir = TARNWICK_CONTENT_DIR;
  app::DisplayOptions display;
  app::addOptions(cli, options);
  app::addDisplayOptions(cli, display, app::languageList(options.contentDir));
  cli.footer(app::exitCodesHelp(true));
  if (auto exitCode = app::parseCommandLine(cli, argc, argv)) return *exitCode;

  if (options.dumpSave) return app::dumpSave(*options.dumpSave);
  if (options.listNotifications) return app::printPendingNotifications(options);
  if (options.headless) {
    if (display.screenshot) {
      eng::log::error("--screenshot needs a window; it cannot be used with --headless");
      return 2;
    }
    app::warnWindowOptionsIgnored(cli, "with --headless");
    return app::runHeadless(options);
  }

  app::WindowSettings settings;
  settings.width = display.width;
  settings.height = display.height;
  settings.fullscreen = display.fullscreen;
  settings.msaa = display.msaa;
  settings.vsync = display.vsync;
  // A window whose scene starts out smaller than the screen needs no depth buffer of its own; one made
  // fullscreen may be any size, so it keeps one.
  settings.depth = display.fullscreen ||
                   app::renderScaleFor(display.renderScale, {display.width, display.height}, display.msaa) >= 1.0f;
  settings.acceptOffscreen = display.screenshot.has_value();
  std::string whyNot;
  auto window = app::GlWindow::open(settings, whyNot);
  if (!window) {
    SDL_Quit();
    if (display.screenshot) {
      eng::log::error("cannot take a screenshot: no display ({})", whyNot);
      return 4;
    }
    eng::log::info("no display ({}): running headless", whyNot);
    app::warnWindowOptionsIgnored(cli, "without a display");
    return app::runHeadless(options);
  }
  const int exitCode = app::runDesktop(options, display, *window);
  window.reset();
  SDL_Quit();
  return exitCode;
}
