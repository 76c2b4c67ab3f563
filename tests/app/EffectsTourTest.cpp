// The effects a player sees in the first minute, drawn through SDL's offscreen driver and checked by
// regions of the picture: the running count over the fruit in a frenzy, the flash where an arm meets the
// knife, the coins spilling from the prize after a claim, and the blend panel growing open. Each at a
// phone's size and on a tall phone with a notch. Also: a window without --seed lays out its own level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ScreenshotImage.h"
#include "support/TempFolder.h"

namespace {

using namespace shots;

const ColourTest kOrange = PaletteHue("orange", 10.0f);
const ColourTest kGold = PaletteHue("gold", 10.0f, 0.6f, 0.7f);
// The hot white-to-cream light of a flash: brighter than anything lit in the room, nearly unsaturated.
const ColourTest kFlash = [](const Hsv& p) { return p.saturation < 0.3f && p.value > 0.93f; };

struct Effect {
  const char* name;
  std::string arguments;  // besides the data folder, the seed, the screenshot and the size
  std::string inputScript;
  std::vector<Check> checks;
  std::string size = "--width 540 --height 960";
};

void PrintTo(const Effect& effect, std::ostream* out) { *out << effect.name; }

const char* kPhone = "--width 540 --height 960";
const char* kTall = "--width 1080 --height 2340 --safe-area 120,60,0,0";
// Held from the menu: the knife goes down and cuts until the arm comes round into it.
const char* kHoldIntoTheArm = "190 down 270 480\n";
const char* kTallHoldIntoTheArm = "190 down 540 1170\n";

// Frames of the first level with seed 1 and the bot playing: the frenzy is on at 600, the blend panel
// opens from about 668 for 18 frames, the claim is paid near 1090; held into the arm, it hits near 316.
std::vector<Effect> Effects() {
  return {
      {"frenzy count",
       "--frames 600 --autoplay",
       "",
       {{"one count over the fruit", {0.4f, 0.31f, 0.6f, 0.37f}, NearWhite(), 0.04},
        {"no pops to its left", {0.2f, 0.3f, 0.38f, 0.37f}, NearWhite(), 0.0, 0.01},
        {"no pops to its right", {0.62f, 0.3f, 0.8f, 0.37f}, NearWhite(), 0.0, 0.01}}},
      {"death flash",
       "--frames 318",
       kHoldIntoTheArm,
       {{"flash at the blade", {0.38f, 0.57f, 0.62f, 0.66f}, kFlash, 0.3}}},
      {"after the death flash",
       "--frames 420",
       kHoldIntoTheArm,
       // The fruit's pale flesh under the cut peel is near white too (about a tenth of the box); the
       // flash itself fills at least a third of it.
       {{"no flash left at the blade", {0.38f, 0.57f, 0.62f, 0.66f}, kFlash, 0.0, 0.15}}},
      {"coin burst",
       "--frames 1100 --autoplay",
       "",
       {{"coins under the prize", {0.6f, 0.27f, 1.0f, 0.55f}, kGold, 0.02},
        {"the prize itself", {0.6f, 0.12f, 1.0f, 0.18f}, kGold, 0.1}}},
      {"blend panel opening",
       "--frames 674 --autoplay",
       "",
       {{"ribbon in the middle", {0.4f, 0.155f, 0.6f, 0.185f}, kOrange, 0.3},
        {"not yet at its ends", {0.15f, 0.15f, 0.22f, 0.19f}, kOrange, 0.0, 0.05}}},
      {"blend panel open",
       "--frames 700 --autoplay",
       "",
       {{"ribbon across", {0.15f, 0.15f, 0.85f, 0.19f}, kOrange, 0.5}}},

      {"tall frenzy count",
       "--frames 600 --autoplay",
       "",
       {{"one count over the fruit", {0.4f, 0.36f, 0.6f, 0.4f}, NearWhite(), 0.04},
        {"no pops to its left", {0.2f, 0.36f, 0.38f, 0.41f}, NearWhite(), 0.0, 0.01},
        {"no pops to its right", {0.62f, 0.36f, 0.8f, 0.41f}, NearWhite(), 0.0, 0.01}},
       kTall},
      {"tall death flash",
       "--frames 318",
       kTallHoldIntoTheArm,
       {{"flash at the blade", {0.38f, 0.57f, 0.62f, 0.65f}, kFlash, 0.3}},
       kTall},
      {"tall coin burst",
       "--frames 1100 --autoplay",
       "",
       {{"coins under the prize", {0.6f, 0.2f, 1.0f, 0.5f}, kGold, 0.02}},
       kTall},
      {"tall blend panel opening",
       "--frames 674 --autoplay",
       "",
       {{"ribbon in the middle", {0.4f, 0.17f, 0.6f, 0.185f}, kOrange, 0.3},
        {"not yet at its ends", {0.15f, 0.16f, 0.22f, 0.2f}, kOrange, 0.0, 0.05}},
       kTall},
  };
}

class EffectsTour : public ::testing::TestWithParam<Effect> {
 protected:
  void SetUp() override {
    static const bool windowed = RunWindowed("--help").output.find("--screenshot") != std::string::npos;
    if (!windowed) GTEST_SKIP() << "this build has no window front end (SDL2 or OpenGL ES missing)";
  }
  void TearDown() override {
    if (HasFailure()) folder.keep();
  }
  testsupport::TempFolder folder{"effects-" + std::string(GetParam().name)};
  const std::filesystem::path dir = folder.path();
};

TEST_P(EffectsTour, ShowsTheEffect) {
  const Effect& effect = GetParam();
  std::string arguments = "--seed 1 --data-dir " + (dir / "data").string() + " " + effect.size + " " + effect.arguments;
  if (!effect.inputScript.empty()) {
    std::ofstream(dir / "input.txt") << effect.inputScript;
    arguments += " --input " + (dir / "input.txt").string();
  }
  const std::filesystem::path shot = dir / "screen.png";
  const Result run = RunWindowed(arguments + " --screenshot " + shot.string());
  if (run.exitCode == 4) GTEST_SKIP() << "no GL context from the offscreen driver here:\n" << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Image image(shot);
  ASSERT_TRUE(image.loaded()) << DecodeFailure();
  ExpectRegions(image, effect.checks, shot);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectsTour, ::testing::ValuesIn(Effects()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) c = c == ' ' ? '_' : c;
  return name;
});

// The seed a window's log names after "seeded from the clock with"; empty when it names none.
std::string LoggedSeed(const std::string& log) {
  const std::string lead = "seeded from the clock with ";
  const auto at = log.find(lead);
  if (at == std::string::npos) return "";
  const auto from = at + lead.size();
  return log.substr(from, log.find_first_not_of("0123456789", from) - from);
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A player's window seeds from the clock and names the seed; --seed gives the same picture every time.
TEST(WindowSeed, EachLaunchLaysOutItsOwnLevelAndASeedRepeatsOne) {
  static const bool windowed = RunWindowed("--help").output.find("--screenshot") != std::string::npos;
  if (!windowed) GTEST_SKIP() << "this build has no window front end";
  testsupport::TempFolder folder("window-seed");
  std::set<std::string> seeds, pictures;
  std::string firstSeed, firstPicture;
  constexpr int kLaunches = 3;
  for (int i = 0; i < kLaunches; ++i) {
    const auto shot = folder.path() / ("clock" + std::to_string(i) + ".png");
    // Straight to the binary: the tour's helper would name seed 1.
    const Result run =
        Tarnwick::Testing::RunGameBinary("--data-dir " + (folder.path() / ("data" + std::to_string(i))).string() + " " +
                                             kPhone + " --frames 200 --screenshot " + shot.string(),
                                         "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    if (run.exitCode == 4) GTEST_SKIP() << "no GL context from the offscreen driver here";
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string seed = LoggedSeed(run.output);
    ASSERT_FALSE(seed.empty()) << run.output;
    seeds.insert(seed);
    pictures.insert(ReadAll(shot));
    if (i == 0) {
      firstSeed = seed;
      firstPicture = ReadAll(shot);
    }
  }
  EXPECT_EQ(seeds.size(), static_cast<std::size_t>(kLaunches)) << "every launch its own seed";
  // Fruit kind, arm and spin all alike in three launches is a chance well under one in a thousand.
  EXPECT_GT(pictures.size(), 1u) << "the launches laid out different levels";

  // The seed the log names plays that launch again, exactly.
  const std::string& seeded = firstSeed;
  for (int i = 0; i < 2; ++i) {
    const auto shot = folder.path() / ("seeded" + std::to_string(i) + ".png");
    const Result run = RunWindowed("--seed " + seeded + " --data-dir " +
                                   (folder.path() / ("seeded-data" + std::to_string(i))).string() + " " + kPhone +
                                   " --frames 200 --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("seeded from the clock"), std::string::npos) << run.output;
  }
  EXPECT_TRUE(ReadAll(folder.path() / "seeded0.png") == firstPicture) << "the logged seed repeats its launch";
  EXPECT_TRUE(ReadAll(folder.path() / "seeded1.png") == firstPicture) << "one seed, one picture";
}

}  // namespace
