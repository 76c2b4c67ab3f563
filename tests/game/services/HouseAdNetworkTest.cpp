// The game's own ad network on its own: loads after the latency, fills at the fill rate from a stream of its
// own, the interstitial's delayed close button, and a rewarded video that rewards only when watched to the
// end and closes exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/ads/HouseAdNetwork.h"
#include "support/CapturedLog.h"

namespace Tarnwick::Testing {
namespace {

using Services::HouseAdFormat;
using Services::HouseAdNetwork;
using Services::HouseAdSettings;
using Services::HouseCreative;

// Writes every event down as a line of text.
class EventLog : public Services::AdNetworkEvents {
 public:
  void OnSdkInitializedEvent(const std::string&) override { lines.push_back("initialised"); }
  void OnRewardedVideoLoadedEvent(const std::string&) override { lines.push_back("video loaded"); }
  void OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&, float) override {
    lines.push_back("reward");
  }
  void OnRewardedVideoClosedEvent(const std::string&) override { lines.push_back("video closed"); }
  void OnRewardedVideoFailedEvent(const std::string&, const std::string& error) override {
    lines.push_back("video failed: " + error);
  }
  void OnInterstitialLoadedEvent(const std::string&) override { lines.push_back("interstitial loaded"); }
  void OnInterstitialShownEvent(const std::string&) override { lines.push_back("interstitial shown"); }
  void OnAdLoadedEvent(const std::string&, float) override { lines.push_back("banner loaded"); }
  // Lines stay in the order they were delivered, so comparing the whole vector checks order and
  // count together.
  std::vector<std::string> lines;
};

// Two skins and one café. The first two letters of the names, "Ca", "Sh" and "ca", all differ,
// which the fill test relies on to tell the creatives apart.
std::vector<HouseCreative> Stock() {
  return {{HouseCreative::Kind::Skin, "Carrot", "peeler_carrot", 0},
          {HouseCreative::Kind::Skin, "Showtime", "peeler_showtime", 0},
          {HouseCreative::Kind::Cafe, "cafe_beach", "cafe_beach", 10}};
}

// Short, round timings that the frame counts below are worked out from. One fill rate serves all
// three formats, and the default of 1 takes chance out of the tests that are not about filling.
HouseAdSettings Settings(float fill = 1.0f) {
  HouseAdSettings s;
  s.loadSeconds = 1.0f;
  s.bannerFillRate = s.interstitialFillRate = s.videoFillRate = fill;
  s.interstitialCloseSeconds = 3.0f;
  s.videoSeconds = 5.0f;
  return s;
}

class HouseAds : public ::testing::Test {
 protected:
  void Start(HouseAdNetwork& n) {
    n.Subscribe(&events);
    n.InitializeSdk({});
    // A tick of no length delivers what start-up has queued without using up any load time, and
    // the clear then removes those lines so that a test begins with an empty list.
    n.Tick(0.0f);
    events.lines.clear();
  }
  // `seconds` of real time in frames of 1/60 s.
  static void Run(HouseAdNetwork& n, float seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.95 s becomes 57 frames and
    // 0.1 s becomes 6.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) n.Tick(1.0f / 60.0f);
  }
  testsupport::CapturedLog log;
  EventLog events;
};

TEST_F(HouseAds, EachFormatLoadsAfterTheLatencyAndNotBefore) {
  HouseAdNetwork network(Settings(), Stock(), 7);
  Start(network);
  network.CreateBanner("b", Services::BannerPosition::BottomCenter);
  network.RequestInterstitialAd("i", "", "");
  network.RequestRewardedVideo("v", {});
  network.RequestRewardedVideo("v", {});  // asked twice while loading: one load
  Run(network, 0.95f);
  EXPECT_TRUE(events.lines.empty());
  // 57 and 6 frames make 1.05 s, just past the one-second latency, where the first stretch stopped
  // just short of it.
  Run(network, 0.1f);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"banner loaded", "interstitial loaded", "video loaded"}));
  EXPECT_EQ(network.Banner(), nullptr) << "loaded, but the game has not asked to show it";
  network.ShowBanner("b", true);
  ASSERT_NE(network.Banner(), nullptr);
  network.ShowBanner("b", false);
  EXPECT_EQ(network.Banner(), nullptr);
}

TEST_F(HouseAds, FillRateDecidesAndTheSameSeedFillsTheSameWay) {
  // Plays forty requests and writes the results as one string. A miss adds "0"; a fill adds "1"
  // and two letters of the creative's name, as in "1Ca". The names contribute no digits, so
  // searching for 0 or 1 looks at the fills alone. Comparing whole strings also covers which
  // creative was chosen.
  auto fills = [this](float rate, std::uint64_t seed) {
    HouseAdNetwork network(Settings(rate), Stock(), seed);
    Start(network);
    std::string outcome;
    for (int i = 0; i < 40; ++i) {
      events.lines.clear();
      network.RequestRewardedVideo("v", {});
      Run(network, 1.0f);
      const bool filled = !events.lines.empty() && events.lines.back() == "video loaded";
      // A "?" would mean that a video loaded while another ad was still on screen, and it would
      // spoil the comparison of the runs.
      outcome += filled ? network.Showing() ? "?" : "1" : "0";
      if (filled) {
        network.ShowRewardedVideo("v", std::nullopt);
        outcome += network.Showing()->creative.name.substr(0, 2);
        // The video has to be closed before the next round, which expects an empty screen; the
        // short run after it lets the close event arrive.
        network.Close();
        Run(network, 0.1f);
      }
    }
    return outcome;
  };
  const std::string never = fills(0.0f, 7);
  EXPECT_EQ(never.find('1'), std::string::npos) << never;
  const std::string always = fills(1.0f, 7);
  EXPECT_EQ(always.find('0'), std::string::npos) << always;
  const std::string half = fills(0.5f, 7);
  EXPECT_NE(half.find('0'), std::string::npos);
  EXPECT_NE(half.find('1'), std::string::npos);
  EXPECT_EQ(fills(0.5f, 7), half) << "a seed is one run";
  EXPECT_NE(fills(0.5f, 8), half);
}

TEST_F(HouseAds, NothingToPromoteFillsNothing) {
  HouseAdNetwork network(Settings(), {}, 7);
  Start(network);
  network.CreateBanner("b", Services::BannerPosition::BottomCenter);
  network.RequestInterstitialAd("i", "", "");
  network.RequestRewardedVideo("v", {});
  Run(network, 2.0f);
  // The log writes down failures for videos only, so for the banner and the interstitial the test
  // shows just that neither loaded.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"video failed: no fill"}));
}

TEST_F(HouseAds, AnInterstitialClosesOnlyOnceItsButtonIsUpAndOnlyOnce) {
  HouseAdNetwork network(Settings(), Stock(), 7);
  Start(network);
  // Showing without a loaded ad does nothing and, unlike the video, leaves no line in the log.
  network.ShowInterstitialAd("i");
  Run(network, 0.1f);
  EXPECT_EQ(network.Showing(), nullptr) << "nothing loaded, nothing shown";
  EXPECT_TRUE(events.lines.empty());

  network.RequestInterstitialAd("i", "", "");
  Run(network, 1.0f);
  network.ShowInterstitialAd("i");
  ASSERT_NE(network.Showing(), nullptr);
  EXPECT_EQ(network.Showing()->format, HouseAdFormat::Interstitial);
  Run(network, 0.1f);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"interstitial loaded", "interstitial shown"}));
  // 6 frames before and 168 now make 2.9 s since the ad was shown, short of the three seconds its
  // button needs. The 12 frames that follow bring it to 3.1 s.
  Run(network, 2.8f);
  EXPECT_FALSE(network.CanClose());
  EXPECT_FALSE(network.Close()) << "its close button is not up yet";
  Run(network, 0.2f);
  EXPECT_TRUE(network.CanClose());
  EXPECT_TRUE(network.Close());
  EXPECT_EQ(network.Showing(), nullptr);
  // With nothing on screen Close returns false, so a second press cannot end the same ad twice.
  EXPECT_FALSE(network.Close());
}

TEST_F(HouseAds, AVideoRewardsOnlyWhenWatchedToTheEndAndClosesOnce) {
  struct Case {
    const char* name;
    float watched;
    std::vector<std::string> events;
  };
  // The video lasts five seconds: 5.05 s is 303 frames and passes the end, 4.9 s is 294 frames and
  // does not, and 0 s runs no frame before the close.
  const Case cases[] = {
      {"watched to the end", 5.05f, {"reward", "video closed"}},
      {"closed a moment before the end", 4.9f, {"video closed"}},
      {"closed at once", 0.0f, {"video closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HouseAdNetwork network(Settings(), Stock(), 7);
    Start(network);
    network.RequestRewardedVideo("v", {});
    Run(network, 1.0f);
    // Drops "video loaded", so the final comparison covers only what followed the show.
    events.lines.clear();
    network.ShowRewardedVideo("v", std::nullopt);
    EXPECT_TRUE(network.CanClose()) << "a video may be closed at any time";
    Run(network, c.watched);
    EXPECT_TRUE(network.Close());
    EXPECT_FALSE(network.Close());
    // Half a second more gives a late reward or a repeated close the chance to appear before the
    // list is compared.
    Run(network, 0.5f);
    EXPECT_EQ(events.lines, c.events);
  }
}

TEST_F(HouseAds, AVideoThatCannotBeShownReportsItsFailure) {
  HouseAdNetwork network(Settings(), Stock(), 7);
  Start(network);
  network.ShowRewardedVideo("v", std::nullopt);
  EXPECT_EQ(network.Showing(), nullptr);
  EXPECT_TRUE(events.lines.empty()) << "reported from the next tick, not inside the call";
  // No time has to pass for the failure, only a tick: events are delivered from Tick, so a caller
  // is not called back in the middle of its own call.
  network.Tick(0.0f);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"video failed: no rewarded video has loaded"}));
}

}  // namespace
}  // namespace Tarnwick::Testing
