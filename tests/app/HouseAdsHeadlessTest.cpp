// Headless runs answer the house ads as a player would: through an input script that taps the ad's
// buttons, or through the bot, which closes an interstitial once it may and watches a video to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunGameBinary.h"
#include "support/TempFolder.h"

namespace {

using Tarnwick::Testing::RunGameBinary;

class HouseAdsHeadless : public ::testing::Test {
 protected:
  std::string Data() { return " --data-dir " + folder.path().string(); }
  testsupport::TempFolder folder{"house-ads-headless"};
};

// The continue offer (a level past the first), its video button, then the ad's close button long before
// the video's end: the run is not revived.
TEST_F(HouseAdsHeadless, AScriptTapsTheVideoOpenAndClosesItEarlyForNoReward) {
  ASSERT_EQ(RunGameBinary("--headless --autoplay --levels 1" + Data()).exitCode, 0);
  const std::filesystem::path script = folder.path() / "input.txt";
  // Window pixels from the bottom-left of 540x960: the offer's button, then the ad's close button.
  std::ofstream(script) << "190 down 270 480\n380 up\n390 down 270 520\n392 up\n500 down 458 878\n502 up\n";
  const auto run = RunGameBinary("--headless --frames 600 --input " + script.string() + Data());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto playing = run.output.find("house ads: rewarded video playing");
  ASSERT_NE(playing, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("closed early, unrewarded", playing), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("reward granted"), std::string::npos) << run.output;
}

// The same seed is the same run, ads and all, and the ads leave the gameplay's draws alone: the levels,
// fruits and coins are those of a run with no ads; only the frames an interstitial stood in the way differ.
TEST_F(HouseAdsHeadless, TheBotAnswersTheAdsTheSameWayEveryRunAndPlaysTheSameLevels) {
  auto play = [this](const std::string& ads, const std::string& name) {
    const auto run = RunGameBinary("--headless --autoplay --levels 5 --seed 7 --ads " + ads + " --data-dir " +
                                   (folder.path() / name).string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run;
  };
  const auto first = play("house", "a");
  const auto second = play("house", "b");
  const auto none = play("none", "c");
  // The bot's lines ("level N fruits F attempts A coins C frames X"), with or without their frames.
  auto levels = [](const std::string& output, bool frames) {
    std::istringstream in(output);
    std::string lines;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("level ", 0) == 0) lines += (frames ? line : line.substr(0, line.find(" frames"))) + "\n";
    return lines;
  };
  EXPECT_NE(first.output.find("house ads: interstitial shown"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("house ads: interstitial closed"), std::string::npos) << first.output;
  EXPECT_FALSE(levels(first.output, true).empty());
  EXPECT_EQ(levels(first.output, true), levels(second.output, true));
  EXPECT_EQ(levels(first.output, false), levels(none.output, false));
  EXPECT_NE(levels(first.output, true), levels(none.output, true)) << "the interstitial took its seconds";
}

}  // namespace
