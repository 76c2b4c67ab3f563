// The window front end end to end: the game drawn through SDL's offscreen driver (a real GL ES
// context, no display), one screenshot once the first fruit is in play. Not golden pixels: the
// picture must decode at the asked size and show a fruit's peel colour round the middle of the
// screen, and not everywhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ScreenshotImage.h"
#include "support/TempFolder.h"

namespace {

using namespace shots;

class ScreenshotSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool windowed = RunWindowed("--help").output.find("--screenshot") != std::string::npos;
    if (!windowed) GTEST_SKIP() << "this build has no window front end (SDL2 or OpenGL ES missing)";
  }
  testsupport::TempFolder folder{"shot"};
  const std::filesystem::path dir = folder.path();
};

TEST_F(ScreenshotSmoke, TheFirstFruitIsDrawnInTheMiddleOfTheScreen) {
  // Frame 240: a second into the game scene, the first fruit on the spit. The second run loses its GL
  // context halfway through the game scene, as a phone may while the app is away, and must redraw
  // everything in the new one.
  for (const std::string extra : {"", " --lose-context-at 210"}) {
    SCOPED_TRACE(extra);
    const std::filesystem::path shot = dir / "frame240.png";
    std::filesystem::remove(shot);
    const Result run = RunWindowed("--data-dir " + (dir / "data").string() + " --screenshot " + shot.string() +
                                   " --frames 240 --width 540 --height 960" + extra);
    if (run.exitCode == 4) {
      GTEST_SKIP() << "no GL context from the offscreen driver here:\n" << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("loading scene 'Game'"), std::string::npos) << run.output;
    if (!extra.empty()) {
      EXPECT_NE(run.output.find("context was lost"), std::string::npos) << run.output;
    }

    const Image image(shot);
    ASSERT_TRUE(image.loaded()) << DecodeFailure();
    EXPECT_EQ(image.width(), 540);
    EXPECT_EQ(image.height(), 960);
    EXPECT_GT(image.share({0.25f, 0.3f, 0.75f, 0.8f}, Peel()), 0.04) << "no fruit near the middle of " << shot;
    // The backdrop is not fruit: a frame that is all one peel colour would not pass. (The bottom corners:
    // the top ones hold the interface, whose coin is as gold as a mango.)
    for (float x : {0.0f, 0.85f}) EXPECT_LT(image.share({x, 0.9f, x + 0.15f, 1.0f}, Peel()), 0.01) << "corner " << x;
  }
}

TEST_F(ScreenshotSmoke, WindowOptionsAreCheckedBeforeAnythingStarts) {
  for (const char* bad :
       {"--safe-area 10,20", "--safe-area 1,2,x,4", "--safe-area -1,0,0,0", "--width 0", "--msaa 3"}) {
    const Result run = RunWindowed(std::string("--data-dir ") + (dir / "data").string() + " --frames 1 " + bad);
    EXPECT_NE(run.exitCode, 0) << bad << "\n" << run.output;
    EXPECT_EQ(run.output.find("loading scene"), std::string::npos) << bad << "\n" << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "a refused command line touched the data folder";
}

TEST_F(ScreenshotSmoke, ARunThatWritesNoScreenshotFails) {
  // The bot passes its level long before the frame the picture was asked of; a run of 1e300 seconds
  // is no run at all.
  struct Case {
    const char* extra;
    const char* says;
  };
  for (const Case& c :
       {Case{" --frames 100000 --autoplay --levels 1", "no screenshot"}, Case{" --seconds 1e300", "--seconds"}}) {
    SCOPED_TRACE(c.extra);
    const std::filesystem::path shot = dir / "never.png";
    const Result run =
        RunWindowed("--data-dir " + (dir / "data").string() + " --screenshot " + shot.string() + c.extra);
    if (run.exitCode == 4) GTEST_SKIP() << "no GL context from the offscreen driver here:\n" << run.output;
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
  }
}

TEST_F(ScreenshotSmoke, AScreenshotNeedsAWindow) {
  const Result run = RunWindowed("--headless --screenshot " + (dir / "x.png").string() + " --frames 1");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
