/*
 * Runs the game without display or sound and measures how much of a region in its screenshot has a
 * given colour. Pixel bytes pass through ToHsv into a ColourTest, a closure that owns the colours
 * it compares with; Image counts the hits and ExpectRegions holds the shares against their limits.
 * The palette and peel tests read the content files when they are created, so a missing name
 * throws there, before any pixel is looked at. An Image must be loaded() before its pixels are
 * asked about.
 */
#include "ScreenshotImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunGameBinary.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace shots {

Result RunWindowed(const std::string& arguments) {
  // A window seeds from the clock; the tours check one known layout, so they name a seed unless the test does.
  const bool seeded = arguments.find("--seed") != std::string::npos || arguments.find("--help") != std::string::npos;
  return Tarnwick::Testing::RunGameBinary(seeded ? arguments : arguments + " --seed 1",
                                          "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
}

// Takes channels from 0 to 1. Orange (1, 0.5, 0) has span 1 and hue 60 * 0.5 = 30. Greys get hue
// 0, the same as red, so a colour test needs a saturation limit too.
Hsv ToHsv(float r, float g, float b) {
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
  float hue = 0.0f;
  if (span > 0.0f) {
    // Adding 6 before the remainder keeps hues between magenta and red positive: (1, 0, 0.5) gives
    // 5.5 * 60 = 330, not -30.
    if (hi == r)
      hue = 60.0f * std::fmod((g - b) / span + 6.0f, 6.0f);
    else if (hi == g)
      hue = 60.0f * ((b - r) / span + 2.0f);
    else
      hue = 60.0f * ((r - g) / span + 4.0f);
  }
  return {hue, hi > 0.0f ? span / hi : 0.0f, hi};
}

namespace {
// Hues lie on a circle: 350 and 10 are 340 apart by subtraction but 20 the short way round.
float HueDistance(float a, float b) {
  const float apart = std::abs(a - b);
  return std::min(apart, 360.0f - apart);
}
}  // namespace

ColourTest Hue(float hue, float tolerance, float minSaturation, float minValue) {
  return [=](const Hsv& p) {
    return HueDistance(p.hue, hue) < tolerance && p.saturation >= minSaturation && p.value >= minValue;
  };
}

// Only the hue comes from the palette; the saturation and brightness limits are the caller's.
ColourTest PaletteHue(const std::string& name, float tolerance, float minSaturation, float minValue) {
  std::ifstream in(std::filesystem::path(TARNWICK_CONTENT_DIR) / "interface.json");
  const auto c = nlohmann::json::parse(in).at("palette").at(name);
  return Hue(ToHsv(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()).hue, tolerance, minSaturation,
             minValue);
}

ColourTest Peel() {
  std::ifstream in(std::filesystem::path(TARNWICK_CONTENT_DIR) / "fruits.json");
  const nlohmann::json fruits = nlohmann::json::parse(in);
  std::vector<Hsv> peels;
  for (const auto& kind : fruits.at("kinds")) {
    const auto& c = kind.at("peelColor");
    peels.push_back(ToHsv(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()));
  }
  // Lit, a peel keeps its hue and most of its saturation, whatever the light does to its brightness.
  return [peels](const Hsv& p) {
    // One matching kind is enough. A peel of saturation 0.8 asks for more than 0.48 here; very
    // dark pixels are left out because their hue is unreliable.
    for (const Hsv& peel : peels)
      if (HueDistance(p.hue, peel.hue) < 14.0f && p.saturation > 0.6f * peel.saturation && p.value > 0.2f) return true;
    return false;
  };
}

ColourTest NearWhite() {
  return [](const Hsv& p) { return p.saturation < 0.08f && p.value > 0.9f; };
}

// Value is the strongest channel, so a pure blue counts as bright.
ColourTest Darker(float value) {
  return [value](const Hsv& p) { return p.value < value; };
}

// The last argument forces three bytes a pixel, while channels_ receives the file's own count;
// pixel offsets must therefore use 3. A failed decode leaves a null pointer.
Image::Image(const std::filesystem::path& file) {
  pixels_ = stbi_load(file.string().c_str(), &width_, &height_, &channels_, 3);
}

Image::~Image() { stbi_image_free(pixels_); }

// The far edges are excluded: 0.25 to 0.75 of 540 covers columns 135 to 404. Boxes are not
// clipped, so they must stay within 0 to 1.
double Image::share(const Box& box, const ColourTest& test) const {
  int hits = 0, total = 0;
  for (int y = static_cast<int>(box.y0 * height_); y < static_cast<int>(box.y1 * height_); ++y)
    for (int x = static_cast<int>(box.x0 * width_); x < static_cast<int>(box.x1 * width_); ++x, ++total) {
      const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
      hits += test(ToHsv(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f)) ? 1 : 0;
    }
  // An empty box gives 0, which satisfies any upper limit.
  return total ? static_cast<double>(hits) / total : 0.0;
}

bool Image::passes(int x, int y, const ColourTest& test) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
  return test(ToHsv(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f));
}

// The decoder is compiled static into this file, so its last error can only be asked for here.
const char* DecodeFailure() { return stbi_failure_reason(); }

void ExpectRegions(const Image& image, const std::vector<Check>& checks, const std::filesystem::path& shot,
                   const std::string& prefix) {
  // Expectations rather than assertions, so one run reports every region that is off.
  for (const Check& check : checks) {
    const double share = image.share(check.box, check.colour);
    EXPECT_GE(share, check.atLeast) << prefix << check.what << " (kept in " << shot << ")";
    EXPECT_LE(share, check.atMost) << prefix << check.what << " (kept in " << shot << ")";
  }
}

}  // namespace shots
