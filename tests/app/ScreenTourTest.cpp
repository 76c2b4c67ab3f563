// Every screen of the window front end, drawn through SDL's offscreen driver and checked by what must
// be on it: the fruit where the player looks, the interface's coloured pieces where the layout puts
// them, the dimmed backdrop behind a pop-up. No golden pixels, so lighting or font changes do not
// break it; a missing panel, a screen that never comes or a layout pushed off its place does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScreenshotImage.h"
#include "support/TempFolder.h"

namespace {

using namespace shots;

// The interface palette's colours, as the designers set them.
const ColourTest kOrange = PaletteHue("orange", 10.0f);
const ColourTest kGold = PaletteHue("gold", 10.0f, 0.6f, 0.7f);
const ColourTest kGreen = PaletteHue("green", 14.0f);
const ColourTest kRed = PaletteHue("red", 10.0f, 0.6f, 0.6f);

struct Screen {
  const char* name;
  std::string arguments;  // besides the data folder, the screenshot and the size
  std::string inputScript;
  std::vector<Check> checks;
  std::string size = "--width 540 --height 960";
  bool afterFirstLevel = false;  // played on a save whose first level is passed
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// Pointer scripts, in window pixels from the bottom-left of a 540x960 window.
const char* kOpenSettings = "300 down 50 910\n302 up\n";
const char* kHoldIntoTheSpinner = "190 down 270 480\n";
// A tall phone with a notch: everything the interface anchors to the top moves down past the inset.
const char* kTall = "--width 1080 --height 2340 --safe-area 120,60,0,0";
const char* kTallOpenSettings = "300 down 100 2120\n302 up\n";
const char* kTallHoldIntoTheSpinner = "190 down 540 1170\n";

std::vector<Screen> Screens() {
  return {
      {"menu",
       "--frames 200",
       "",
       {{"fruit in the middle", {0.3f, 0.55f, 0.7f, 0.8f}, Peel(), 0.3},
        {"coin counter top right", {0.66f, 0.02f, 0.8f, 0.08f}, kGold, 0.1},
        {"hint under the fruit", {0.25f, 0.83f, 0.75f, 0.88f}, NearWhite(), 0.08},
        {"empty progress bar", {0.4f, 0.09f, 0.6f, 0.13f}, kOrange, 0.0, 0.02},
        {"no dimmed backdrop", {0.0f, 0.75f, 0.1f, 0.85f}, Darker(0.5f), 0.0, 0.05}}},
      {"peeling",
       "--frames 400 --autoplay",
       "",
       {{"fruit in the middle", {0.3f, 0.55f, 0.7f, 0.8f}, Peel(), 0.3},
        {"progress bar filling", {0.4f, 0.09f, 0.6f, 0.13f}, kOrange, 0.2},
        {"no hint while playing", {0.25f, 0.83f, 0.75f, 0.88f}, NearWhite(), 0.0, 0.02},
        {"no banner yet", {0.15f, 0.22f, 0.85f, 0.33f}, kOrange, 0.0, 0.02}}},
      {"frenzy",
       "--frames 600 --autoplay",
       "",
       {{"frenzy banner", {0.15f, 0.22f, 0.85f, 0.33f}, Hue(38.0f, 16.0f), 0.08},
        {"fruit still on the spit", {0.3f, 0.55f, 0.7f, 0.8f}, Peel(), 0.3}}},
      // The bot claims 0.4 s after the total has counted up, near frame 1040.
      {"claim panel",
       "--frames 1035 --autoplay",
       "",
       {{"white panel", {0.1f, 0.3f, 0.9f, 0.65f}, NearWhite(), 0.5},
        {"claim button", {0.33f, 0.715f, 0.67f, 0.76f}, kOrange, 0.4},
        {"total in coins", {0.3f, 0.52f, 0.7f, 0.57f}, kGold, 0.1}}},
      {"game over",
       "--frames 700",
       kHoldIntoTheSpinner,
       {{"red title", {0.1f, 0.24f, 0.9f, 0.32f}, kRed, 0.1},
        {"restart button", {0.3f, 0.8f, 0.7f, 0.86f}, kOrange, 0.4},
        {"cross on the progress bar", {0.4f, 0.09f, 0.6f, 0.13f}, kRed, 0.05}}},
      {"settings",
       "--frames 320",
       kOpenSettings,
       {{"sound switch on", {0.3f, 0.39f, 0.7f, 0.44f}, kGreen, 0.4},
        {"vibration switch on", {0.3f, 0.49f, 0.7f, 0.54f}, kGreen, 0.4},
        {"white panel", {0.15f, 0.26f, 0.85f, 0.34f}, NearWhite(), 0.4},
        {"dimmed backdrop", {0.0f, 0.75f, 0.1f, 0.85f}, Darker(0.5f), 0.9}}},
      {"sound switched off",
       "--frames 380",
       std::string(kOpenSettings) + "340 down 270 564\n342 up\n",
       {{"sound switch off", {0.3f, 0.39f, 0.7f, 0.44f}, kGreen, 0.0, 0.05},
        {"vibration switch still on", {0.3f, 0.49f, 0.7f, 0.54f}, kGreen, 0.4}}},
      // The continue offer needs a rewarded video ready (the test ad network) and a level past the first.
      {"revive offer",
       "--frames 400 --test-ads",
       kHoldIntoTheSpinner,
       {{"video button in its ring", {0.42f, 0.42f, 0.58f, 0.5f}, kGreen, 0.35},
        {"continue caption", {0.3f, 0.625f, 0.7f, 0.665f}, NearWhite(), 0.08},
        {"dimmed backdrop", {0.0f, 0.75f, 0.1f, 0.85f}, Darker(0.5f), 0.9},
        {"not yet game over", {0.1f, 0.24f, 0.9f, 0.32f}, kRed, 0.0, 0.01}},
       "--width 540 --height 960",
       true},
      {"game over after the offer ran out",
       "--frames 600 --test-ads",
       kHoldIntoTheSpinner,
       {{"red title", {0.1f, 0.24f, 0.9f, 0.32f}, kRed, 0.1},
        {"no video button left", {0.42f, 0.42f, 0.58f, 0.5f}, kGreen, 0.0, 0.01},
        {"restart button", {0.3f, 0.8f, 0.7f, 0.86f}, kOrange, 0.4}},
       "--width 540 --height 960",
       true},
      // The house ads, the network the game ships with: the banner, the continue offer they make possible
      // and the rewarded video the offer's button starts, with its countdown and close button.
      {"house banner",
       "--frames 400",
       "",
       {{"banner strip at the bottom", {0.3f, 0.94f, 0.7f, 0.99f}, NearWhite(), 0.4},
        {"no full-screen ad", {0.1f, 0.2f, 0.9f, 0.25f}, NearWhite(), 0.0, 0.05}}},
      {"revive offer with house ads",
       "--frames 400",
       kHoldIntoTheSpinner,
       {{"video button in its ring", {0.42f, 0.42f, 0.58f, 0.5f}, kGreen, 0.35},
        {"not yet game over", {0.1f, 0.24f, 0.9f, 0.32f}, kRed, 0.0, 0.01}},
       "--width 540 --height 960",
       true},
      {"house rewarded video",
       "--frames 480",
       std::string(kHoldIntoTheSpinner) + "380 up\n390 down 270 520\n392 up\n",
       {{"the ad's card", {0.1f, 0.2f, 0.9f, 0.25f}, NearWhite(), 0.8},
        {"close button", {0.8f, 0.06f, 0.9f, 0.11f}, kRed, 0.3},
        {"no video button behind it", {0.42f, 0.42f, 0.58f, 0.5f}, kGreen, 0.0, 0.01}},
       "--width 540 --height 960",
       true},

      {"tall menu",
       "--frames 200",
       "",
       {{"fruit in the middle", {0.35f, 0.61f, 0.65f, 0.7f}, Peel(), 0.3},
        {"coin counter below the inset", {0.66f, 0.08f, 0.8f, 0.11f}, kGold, 0.1},
        {"no coin in the inset", {0.0f, 0.0f, 1.0f, 0.05f}, kGold, 0.0, 0.001},
        {"hint under the fruit", {0.25f, 0.84f, 0.75f, 0.86f}, NearWhite(), 0.08}},
       kTall},
      {"tall settings",
       "--frames 320",
       kTallOpenSettings,
       {{"sound switch on", {0.35f, 0.43f, 0.65f, 0.455f}, kGreen, 0.4},
        {"vibration switch on", {0.35f, 0.51f, 0.65f, 0.535f}, kGreen, 0.4},
        {"dimmed backdrop", {0.0f, 0.85f, 0.1f, 0.9f}, Darker(0.5f), 0.9}},
       kTall},
      {"tall claim panel",
       "--frames 1035 --autoplay",
       "",
       {{"white panel", {0.1f, 0.32f, 0.9f, 0.5f}, NearWhite(), 0.5},
        {"claim button", {0.35f, 0.695f, 0.65f, 0.715f}, kOrange, 0.4},
        {"total in coins", {0.35f, 0.54f, 0.65f, 0.56f}, kGold, 0.1}},
       kTall},
      {"tall game over",
       "--frames 700",
       kTallHoldIntoTheSpinner,
       {{"red title", {0.1f, 0.32f, 0.9f, 0.345f}, kRed, 0.1},
        {"restart button", {0.35f, 0.825f, 0.65f, 0.845f}, kOrange, 0.4}},
       kTall},
  };
}

class ScreenTour : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    static const bool windowed = RunWindowed("--help").output.find("--screenshot") != std::string::npos;
    if (!windowed) GTEST_SKIP() << "this build has no window front end (SDL2 or OpenGL ES missing)";
  }
  // A failed screen's picture is kept for a look.
  void TearDown() override {
    if (HasFailure()) folder.keep();
  }
  testsupport::TempFolder folder{"tour-" + std::string(GetParam().name)};
  const std::filesystem::path dir = folder.path();
};

TEST_P(ScreenTour, ShowsWhatTheScreenMustShow) {
  const Screen& screen = GetParam();
  const std::string data = "--data-dir " + (dir / "data").string();
  if (screen.afterFirstLevel) {
    const Result played = RunWindowed("--headless --autoplay --levels 1 " + data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
  }
  std::string arguments = data + " " + screen.size + " " + screen.arguments;
  if (!screen.inputScript.empty()) {
    std::ofstream(dir / "input.txt") << screen.inputScript;
    arguments += " --input " + (dir / "input.txt").string();
  }
  const std::filesystem::path shot = dir / "screen.png";
  const Result run = RunWindowed(arguments + " --screenshot " + shot.string());
  if (run.exitCode == 4) GTEST_SKIP() << "no GL context from the offscreen driver here:\n" << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Image image(shot);
  ASSERT_TRUE(image.loaded()) << DecodeFailure();
  ExpectRegions(image, screen.checks, shot);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTour, ::testing::ValuesIn(Screens()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) c = c == ' ' ? '_' : c;
  return name;
});

}  // namespace
