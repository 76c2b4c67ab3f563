// The window front end's own command line: window size, safe area, language, screenshots. The
// options both front ends share (data folder, content, seed, frames, input, autoplay) are in Options.
#pragma once

#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct DisplayOptions {
  std::string lang;  // the interface language asked for; empty: the system's
  int width = 540;   // window size in screen units, portrait like a phone
  int height = 960;
  glm::vec4 safeAreaInsets{0.0f};                   // top, bottom, left, right, in pixels (a notch, rounded corners)
  std::optional<std::filesystem::path> screenshot;  // PNG of the last frame, then exit
  bool fullscreen = false;
  bool fixedStep = false;  // 1/60 s per frame whatever the clock says (always on with --screenshot)
  // Samples per pixel; 0 for none. Off by default: on two cores of software rendering 4x costs
  // the frenzy its 60 frames a second and doubles the time to the first frame.
  int msaa = 0;
  bool vsync = true;
  // What the rating prompt is told of the network: "system" (ask the device), "online", "offline".
  std::string network = "system";
  // Share of the screen's width and height the 3D scene is drawn at (0.25 to 1); unset: chosen from the
  // screen's size (see RenderScale.h).
  std::optional<float> renderScale;
  std::optional<long long> loseContextAt;  // tests: drop the GL context before this frame, as a phone may
};

// `languages`: the languages that ship ("de, en"), named in --help.
void addDisplayOptions(CLI::App& cli, DisplayOptions& options, const std::string& languages);

// After parsing: a warning for each window option given on `cli`, which a run without a window
// ignores; `why` ends the sentence ("with --headless").
void warnWindowOptionsIgnored(const CLI::App& cli, const std::string& why);

// "T,B,L,R" in pixels, each at least 0; false with `error` saying what is wrong.
bool parseSafeAreaInsets(const std::string& text, glm::vec4& insets, std::string& error);

}  // namespace app
