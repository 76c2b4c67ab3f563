/*
 * Declares the window front end's options on the command line and has their values checked while
 * it is parsed. Plain limits are CLI11 checks, while --safe-area goes through a parser of its own.
 * A last function names each given option that the run will not use.
 */
#include "app/desktop/DisplayOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/common/NumberChecks.h"
#include "app/common/Options.h"
#include "engine/core/Log.h"

namespace app {

bool parseSafeAreaInsets(const std::string& text, glm::vec4& insets, std::string& error) {
  std::vector<float> values;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    try {
      std::size_t used = 0;
      const float v = std::stof(part, &used);
      // stof() stops at the first character it cannot use and accepts "nan" and "inf": "12px"
      // gives 12 with 2 of 4 characters used and is refused here. Empty parts, as in "1,,2,3", and
      // values too large for a float have already thrown above.
      if (used != part.size() || !std::isfinite(v) || v < 0.0f) throw std::invalid_argument(part);
      values.push_back(v);
    } catch (const std::exception&) {
      error = "'" + part + "' is not a number of pixels (0 or more)";
      return false;
    }
  }
  // A comma at the end adds no part, so "1,2,3,4," passes, while "1,2,3," is refused with "got 3".
  if (values.size() != 4) {
    error = "four insets are needed, top,bottom,left,right; got " + std::to_string(values.size());
    return false;
  }
  // Assigned only once all four are known to be good, so a refused text leaves the earlier insets
  // in place.
  insets = {values[0], values[1], values[2], values[3]};
  return true;
}

void addDisplayOptions(CLI::App& cli, DisplayOptions& options, const std::string& languages) {
  cli.add_option("--lang", options.lang,
                 languages.empty() ? std::string("Interface language (e.g. en); default: the system's")
                                   : "Interface language: " + languages + "; default: the system's");
  cli.add_option("--width", options.width, "Window width in screen units (default 540)")->check(CLI::Range(64, 8192));
  cli.add_option("--height", options.height, "Window height in screen units (default 960)")
      ->check(CLI::Range(64, 8192));
  // The lambdas here and at --no-vsync write through a reference, so `options` must live until
  // parsing is over. The exception makes CLI11 report the parser's message like any other bad
  // value.
  cli.add_option_function<std::string>(
      "--safe-area",
      [&options](const std::string& text) {
        std::string error;
        if (!parseSafeAreaInsets(text, options.safeAreaInsets, error)) throw CLI::ValidationError("--safe-area", error);
      },
      "Screen insets kept clear of the interface, in pixels: T,B,L,R");
  cli.add_option("--screenshot", options.screenshot, "Write the last frame (see --frames) to this PNG file and exit");
  cli.add_flag("--fullscreen", options.fullscreen, "Start fullscreen (F11 toggles)");
  cli.add_flag("--fixed-step", options.fixedStep, "Advance 1/60 s per frame whatever the real time");
  cli.add_option("--msaa", options.msaa, "Anti-aliasing samples per pixel (0, 2, 4 or 8)")
      ->check(CLI::IsMember({0, 2, 4, 8}));
  cli.add_option("--render-scale", options.renderScale,
                 "Draw the 3D scene at this share of the screen's width and height, 0.25 to 1 (the interface "
                 "stays sharp); default: 1 up to 540x1170 pixels or with --msaa, less on larger screens")
      ->check(CLI::Range(0.25f, 1.0f));
  // A plain flag would set its field to true when given; this one has to turn `vsync` off.
  cli.add_flag_callback(
      "--no-vsync", [&options] { options.vsync = false; }, "Do not wait for the display between frames");
  cli.add_option("--network", options.network,
                 "What the rating prompt is told of the network: system (ask the device), online or offline")
      ->check(CLI::IsMember({"system", "online", "offline"}));
  // For tests of the renderer's recovery; not something a player needs to see in --help.
  cli.add_option("--lose-context-at", options.loseContextAt, "Throw the GL context away before this frame")
      ->transform(WholeNumber(1, kMostFrames))
      ->group("");
}

// The options must have been declared on `cli` first, since count() throws for a name it does not
// know.
void warnWindowOptionsIgnored(const CLI::App& cli, const std::string& why) {
  // --screenshot is not here: without its picture a run has failed, so it is refused instead.
  for (const char* name : {"--lang", "--width", "--height", "--safe-area", "--fullscreen", "--fixed-step", "--msaa",
                           "--render-scale", "--no-vsync", "--network", "--lose-context-at"})
    if (cli.count(name) > 0) eng::log::warn("{} has no effect {}; ignored", name, why);
}

}  // namespace app
