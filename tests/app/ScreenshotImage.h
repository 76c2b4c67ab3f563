// Reading the window front end's screenshots in tests: running the game under SDL's offscreen driver,
// decoding the PNG, and asking what share of a region of the picture has a given kind of colour.
// Regions are fractions of the picture from its top-left, so one check holds at every size.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/RunGameBinary.h"

namespace shots {

using Result = Tarnwick::Testing::RunResult;

// Runs the game binary with a window on SDL's offscreen video driver and no audio device, with --seed 1
// unless the arguments name a seed.
Result RunWindowed(const std::string& arguments);

struct Hsv {
  float hue;  // degrees
  float saturation;
  float value;
};
Hsv ToHsv(float r, float g, float b);

using ColourTest = std::function<bool(const Hsv&)>;

// A flat interface colour: its hue within `tolerance` degrees, saturated and bright enough that the
// lighting or a dimming overlay cannot be mistaken for it.
ColourTest Hue(float hue, float tolerance, float minSaturation = 0.5f, float minValue = 0.55f);
// The hue of the interface palette's colour `name` (content/interface.json).
ColourTest PaletteHue(const std::string& name, float tolerance, float minSaturation = 0.5f, float minValue = 0.55f);
// The peel colour of any fruit kind the designers wrote in fruits.json, lit or in shade.
ColourTest Peel();
ColourTest NearWhite();
// Below this brightness: what a dimming overlay leaves of the bright backdrop.
ColourTest Darker(float value);

struct Box {
  float x0, y0, x1, y1;
};

class Image {
 public:
  explicit Image(const std::filesystem::path& file);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  bool loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Share of the pixels in the box that pass the test.
  double share(const Box& box, const ColourTest& test) const;
  // Whether the pixel `x` across and `y` down passes the test; false off the picture.
  bool passes(int x, int y, const ColourTest& test) const;

 private:
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0, channels_ = 0;
};

const char* DecodeFailure();

// One region of a screenshot and the share of it that must (at least) and may (at most) pass a test.
struct Check {
  const char* what;
  Box box;
  ColourTest colour;
  double atLeast = 0.0;
  double atMost = 1.0;
};

// Each check as a test expectation; a failure names `prefix`, the check and where `shot` is kept.
void ExpectRegions(const Image& image, const std::vector<Check>& checks, const std::filesystem::path& shot,
                   const std::string& prefix = "");

}  // namespace shots
