// The analytics events the level end and the first rewarded video raise, by their exact names: a pass
// is reported up to level 50 and then every fifth level up to 100; the first video ever shown is
// reported once per install.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/MoPubService.h"
#include "game/services/ads/TestAdNetwork.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

class EventCatalogue : public GameHarness {};

struct PassCase {
  int passed;         // the level counter before the pass
  std::string event;  // empty: none is logged
};

TEST_F(EventCatalogue, ALevelPassIsReportedUpToFiftyThenEveryFifthUpToAHundred) {
  Launch();
  for (const PassCase& c : std::vector<PassCase>{{0, "Level_1_Passed"},
                                                 {8, "Level_9_Passed"},
                                                 {49, "Level_50_Passed"},
                                                 {50, ""},
                                                 {54, "Level_55_Passed"},
                                                 {98, ""},
                                                 {99, "Level_100_Passed"},
                                                 {104, ""}}) {
    SCOPED_TRACE(c.passed);
    analytics->events.clear();
    game().level = c.passed;
    game().ExitBlendState(0);
    std::vector<std::string> passes;
    for (const auto& e : analytics->events)
      if (e.ends_with("_Passed")) passes.push_back(e);
    EXPECT_EQ(passes, c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
    Frames(60);  // the level closes and the next is laid out
  }
}

TEST_F(EventCatalogue, TheFirstRewardedVideoEverShownIsReportedOncePerInstall) {
  UseAdNetwork<Services::TestAdNetwork>(0.5f);
  auto watchOne = [this] {
    for (int i = 0; i < 120 && !game().moPubService->IsRewardVideoReady(); ++i) Frames(1);
    ASSERT_TRUE(game().WatchAd([] {}, [] {}));
    Frames(60);  // it plays and closes
  };
  Launch();
  watchOne();
  watchOne();
  EXPECT_EQ(analytics->count("First_Rewarded_Started"), 1);
  Launch();
  watchOne();
  EXPECT_EQ(analytics->count("First_Rewarded_Started"), 0) << "the flag is kept with the progress";
}

}  // namespace
}  // namespace Tarnwick::Testing
