// What the player sees first, checked by screenshot regions: the start-up screen for exactly its three
// seconds, each fruit kind whole on the spit in its own skin and outline and in the glass as its own
// flesh, and the knife's blade and handle. A fruit kind is shown alone by a content folder whose every
// kind is that one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "ScreenshotImage.h"
#include "support/TempFolder.h"

namespace {

using namespace shots;
namespace fs = std::filesystem;

class LookTour : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool windowed = RunWindowed("--help").output.find("--screenshot") != std::string::npos;
    if (!windowed) GTEST_SKIP() << "this build has no window front end (SDL2 or OpenGL ES missing)";
  }
  void TearDown() override {
    if (HasFailure()) folder.keep();
  }

  // Frame `frame` of a run with `arguments`, checked; false when there is no GL context here.
  bool Shows(const std::string& name, const std::string& arguments, const std::vector<Check>& checks) {
    const fs::path shot = folder.path() / (name + ".png");
    const Result run = RunWindowed("--data-dir " + (folder.path() / ("data-" + name)).string() + " " + arguments +
                                   " --screenshot " + shot.string());
    if (run.exitCode == 4) return false;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const Image image(shot);
    EXPECT_TRUE(image.loaded()) << DecodeFailure();
    if (!image.loaded()) return true;
    ExpectRegions(image, checks, shot, name + ": ");
    return true;
  }

  // A copy of the shipped content in which every fruit kind is `kind`.
  std::string OnlyKind(const nlohmann::json& kind) {
    const fs::path dir = folder.path() / ("content-" + kind.at("name").get<std::string>());
    fs::copy(TARNWICK_CONTENT_DIR, dir, fs::copy_options::recursive);
    nlohmann::json fruits = nlohmann::json::parse(std::ifstream(dir / "fruits.json"));
    for (auto& k : fruits.at("kinds")) k = kind;
    std::ofstream(dir / "fruits.json") << fruits.dump();
    return dir.string();
  }

  testsupport::TempFolder folder{"look-tour"};
};

const char* kPhone = "--width 540 --height 960";
const char* kTall = "--width 1080 --height 2340 --safe-area 120,60,0,0";

ColourTest HueOf(const nlohmann::json& colour, float tolerance, float minSaturation, float minValue) {
  const Hsv hsv = ToHsv(colour.at(0).get<float>(), colour.at(1).get<float>(), colour.at(2).get<float>());
  return Hue(hsv.hue, tolerance, std::min(minSaturation, hsv.saturation * 0.6f), minValue);
}

nlohmann::json ShippedFruits() {
  return nlohmann::json::parse(std::ifstream(fs::path(TARNWICK_CONTENT_DIR) / "fruits.json")).at("kinds");
}

TEST_F(LookTour, StartupScreenShowsTheNameAndMarkForExactlyItsSeconds) {
  const ColourTest backdrop = PaletteHue("orange", 8.0f, 0.7f, 0.8f);
  const std::vector<Check> startup{
      {"warm backdrop at the top", {0.0f, 0.0f, 1.0f, 0.1f}, backdrop, 0.9},
      {"the name in white", {0.12f, 0.6f, 0.88f, 0.68f}, NearWhite(), 0.12},
      {"the slice's golden flesh", {0.4f, 0.38f, 0.6f, 0.5f}, PaletteHue("gold", 8.0f), 0.25},
      {"the leaf", {0.5f, 0.28f, 0.7f, 0.38f}, PaletteHue("green", 16.0f, 0.4f, 0.4f), 0.03}};
  if (!Shows("startup", std::string(kPhone) + " --frames 120", startup)) GTEST_SKIP() << "no GL context here";
  // Three seconds at 60 frames a second: still there on frame 178, the game's own screen by frame 186.
  Shows("startup-last", std::string(kPhone) + " --frames 178",
        {{"still the start-up screen", {0.0f, 0.0f, 1.0f, 0.1f}, backdrop, 0.9}});
  Shows("after-startup", std::string(kPhone) + " --frames 186",
        {{"the café, not the start-up screen", {0.0f, 0.0f, 1.0f, 0.1f}, backdrop, 0.0, 0.1}});
  Shows("tall-startup", std::string(kTall) + " --frames 120",
        {{"warm backdrop under the notch too", {0.0f, 0.0f, 1.0f, 0.05f}, backdrop, 0.9},
         {"the name in white", {0.1f, 0.6f, 0.9f, 0.68f}, NearWhite(), 0.1},
         {"the slice's golden flesh", {0.4f, 0.39f, 0.6f, 0.48f}, PaletteHue("gold", 8.0f), 0.25}});
}

TEST_F(LookTour, KnifeHasASteelBladeAndAWoodenHandle) {
  const ColourTest steel = [](const Hsv& p) { return p.saturation < 0.15f && p.value > 0.55f; };
  const ColourTest wood = [](const Hsv& p) { return p.hue < 40.0f && p.saturation > 0.4f && p.value < 0.5f; };
  const std::vector<Check> knife{{"a bright blade", {0.35f, 0.12f, 0.6f, 0.18f}, steel, 0.5},
                                 {"a dark wooden grip", {0.7f, 0.13f, 0.82f, 0.17f}, wood, 0.5},
                                 {"a tip narrower than the heel", {0.33f, 0.12f, 0.36f, 0.14f}, steel, 0.0, 0.3}};
  if (!Shows("knife", std::string(kPhone) + " --frames 200", knife)) GTEST_SKIP() << "no GL context here";
}

// How far the skin reaches from the fruit's middle (`cx`, `cy`: fractions of the picture) along each
// of `degrees` (0 to the right, counted upwards), in pixels: the last one passing `skin` on the line
// out to a quarter of the picture's width. A line through a gap between two peel pieces falls short,
// so each reach is the longest of it and its neighbours.
std::vector<float> Outline(const Image& image, float cx, float cy, const ColourTest& skin,
                           const std::vector<float>& degrees) {
  const float x0 = cx * static_cast<float>(image.width()), y0 = cy * static_cast<float>(image.height());
  const float far = 0.25f * static_cast<float>(image.width());
  std::vector<float> raw;
  for (float d : degrees) {
    const float a = d * std::numbers::pi_v<float> / 180.0f;
    float last = 0.0f;
    for (float r = 0.0f; r < far; r += 1.0f)
      if (image.passes(static_cast<int>(x0 + r * std::cos(a)), static_cast<int>(y0 - r * std::sin(a)), skin)) last = r;
    raw.push_back(last);
  }
  std::vector<float> out(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i)
    out[i] = std::max({raw[i], raw[i > 0 ? i - 1 : i], raw[i + 1 < raw.size() ? i + 1 : i]});
  return out;
}

// Left and right of the middle, where neither the spit, the aim mark and the knife above nor the wall
// behind the fruit's top stand in the way.
std::vector<float> SideDirections() {
  std::vector<float> out;
  for (float side : {0.0f, 180.0f})
    for (float d = -36.0f; d <= 36.0f; d += 2.0f) out.push_back(side + d);
  return out;
}

// Each kind whole on the spit in its own skin, and after the frenzy its pieces in the glass in the
// colours of its flesh.
class FruitLookTour : public LookTour, public ::testing::WithParamInterface<int> {};

TEST_P(FruitLookTour, ShowsItsSkinAndItsFlesh) {
  const nlohmann::json kind = ShippedFruits().at(static_cast<std::size_t>(GetParam()));
  const std::string name = kind.at("name");
  const std::string content = "--content " + OnlyKind(kind) + " ";
  const ColourTest skin = HueOf(kind.at("peelColor"), 14.0f, 0.5f, 0.25f);
  if (!Shows(name + "-whole", content + kPhone + " --frames 200",
             {{"its skin on the spit", {0.38f, 0.62f, 0.62f, 0.75f}, skin, 0.15}}))
    GTEST_SKIP() << "no GL context here";
  // Seen almost along the spit, the outline is the fruit's cross-section: an oval or lobed kind must
  // not show the same circle its round twin (the same kind with no section, turned the same way) does.
  if (kind.at("look").contains("section")) {
    nlohmann::json twin = kind;
    twin["look"].erase("section");
    twin["name"] = name + "Round";
    const std::string twinContent = "--content " + OnlyKind(twin) + " ";
    for (const auto& [size, cy] : {std::pair{kPhone, 0.694f}, std::pair{kTall, 0.659f}}) {
      const std::string tag = size == kPhone ? "-phone" : "-tall";
      Shows(name + "-outline" + tag, content + size + " --frames 200", {});
      Shows(name + "-round" + tag, twinContent + size + " --frames 200", {});
      const Image shaped(folder.path() / (name + "-outline" + tag + ".png"));
      const Image round(folder.path() / (name + "-round" + tag + ".png"));
      if (!shaped.loaded() || !round.loaded()) continue;
      const std::vector<float> a = Outline(shaped, 0.5f, cy, skin, SideDirections());
      const std::vector<float> b = Outline(round, 0.5f, cy, skin, SideDirections());
      float most = 0.0f, mean = 0.0f;
      for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i])), mean += b[i];
      mean /= static_cast<float>(b.size());
      EXPECT_GT(most, 0.03f * mean) << name << tag << ": the outline is its round twin's (kept in " << folder.path()
                                    << ")";
    }
  }
  const ColourTest flesh = [&kind](const Hsv& p) {
    return HueOf(kind.at("insideColor"), 16.0f, 0.15f, 0.5f)(p) ||
           HueOf(kind.at("look").at("fleshSecond"), 16.0f, 0.15f, 0.5f)(p);
  };
  Shows(name + "-inside", content + kPhone + " --frames 700 --autoplay",
        {{"its flesh in the glass", {0.1f, 0.45f, 0.9f, 0.62f}, flesh, 0.02}});
}

INSTANTIATE_TEST_SUITE_P(Kinds, FruitLookTour, ::testing::Range(0, static_cast<int>(ShippedFruits().size())),
                         [](const auto& info) {
                           return ShippedFruits().at(info.param).at("name").template get<std::string>();
                         });

}  // namespace
