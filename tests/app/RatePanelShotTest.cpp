// The rating question as a player sees it in a window: over a save whose third level is passed, the bot
// passes the fourth, the game asks (the network said to be there), and the white panel with its orange
// "not now" button stands over the dimmed game, inside the safe area on a tall phone too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenshotImage.h"
#include "support/TempFolder.h"

namespace {

using namespace shots;

const ColourTest kOrange = PaletteHue("orange", 10.0f);

struct Shot {
  const char* name;
  std::string arguments;
  Box panel, button, dimmed;
};

class RatePanelShot : public ::testing::TestWithParam<Shot> {
 protected:
  testsupport::TempFolder folder{"rate"};
  const std::filesystem::path dir = folder.path();
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

TEST_P(RatePanelShot, ThePanelStandsOverTheDimmedGame) {
  const Shot& shot = GetParam();
  const std::string data = "--data-dir " + (dir / "data").string();
  const Result played = RunWindowed("--headless --autoplay --levels 3 --seed 7 " + data);
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const std::filesystem::path png = dir / "rate.png";
  // The bot passes the fourth level by frame 1390 and reads the question for a second and a half.
  const Result run = RunWindowed(data + " --autoplay --seed 7 --network online --frames 1430 " + shot.arguments +
                                 " --screenshot " + png.string());
  if (run.exitCode == 4) GTEST_SKIP() << "no GL context from the offscreen driver here:\n" << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image image(png);
  ASSERT_TRUE(image.loaded()) << DecodeFailure();
  EXPECT_GE(image.share(shot.panel, NearWhite()), 0.8) << "the white panel (kept in " << png << ")";
  EXPECT_GE(image.share(shot.button, kOrange), 0.5) << "the not-now button";
  EXPECT_GE(image.share(shot.dimmed, Darker(0.75f)), 0.9) << "the game dimmed above the panel";
}

// Boxes as shares of the picture from its top left: the panel between the stars and the button, the
// button, and the game above the panel.
INSTANTIATE_TEST_SUITE_P(Screens, RatePanelShot,
                         ::testing::Values(Shot{"phone",
                                                "--width 540 --height 960",
                                                {0.2f, 0.52f, 0.8f, 0.55f},
                                                {0.35f, 0.575f, 0.65f, 0.615f},
                                                {0.1f, 0.17f, 0.9f, 0.24f}},
                                           Shot{"tall_with_notch",
                                                "--width 1080 --height 2340 --safe-area 120,60,0,0",
                                                {0.2f, 0.525f, 0.8f, 0.55f},
                                                {0.35f, 0.575f, 0.65f, 0.61f},
                                                {0.1f, 0.12f, 0.9f, 0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
