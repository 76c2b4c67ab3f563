// The advertising service against a scripted ad network: start-up calls, the rewarded video's one callback
// and its 0.1 s reward window, the ready flags of each format and what failures leave behind; then the test
// ad network end to end, in the game and through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/config/GameSettings.h"
#include "game/services/MoPubService.h"
#include "game/services/ads/AdNetwork.h"
#include "game/services/ads/TestAdNetwork.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"
#include "support/RunGameBinary.h"
#include "support/TempFolder.h"
#include "tests/game/core/GameSceneFixture.h"

namespace Tarnwick::Testing {
namespace {

using Services::AdNetwork;
using Services::AdNetworkEvents;
using Services::MoPubService;
using Calls = std::vector<std::string>;

// Records every call as a line of text and lets the test play the network's part by firing events.
class ScriptedAdNetwork : public AdNetwork {
 public:
  void InitializeSdk(const Services::AdSdkConfiguration& c) override {
    // Keeps the whole configuration for later checks, while the call list gets only the unit id,
    // which is enough to check the order of calls.
    configuration = c;
    calls.push_back("initialize " + c.adUnitId);
  }
  void LoadPluginsForAdUnits(const std::vector<std::string>& ids) override {
    std::string line = "plugins";
    for (const auto& id : ids) line += " " + id;
    calls.push_back(line);
  }
  void CreateBanner(const std::string& id, Services::BannerPosition position) override {
    calls.push_back("create banner " + id + (position == Services::BannerPosition::BottomCenter ? " bottom" : " top"));
  }
  void ShowBanner(const std::string& id, bool show) override {
    calls.push_back(std::string(show ? "show" : "hide") + " banner " + id);
  }
  void RequestInterstitialAd(const std::string& id, const std::string& keywords,
                             const std::string& userDataKeywords) override {
    // The suffix appears only when keywords are passed, so an exact match on the plain line also
    // proves that none were.
    calls.push_back("request interstitial " + id + (keywords.empty() && userDataKeywords.empty() ? "" : " +keywords"));
  }
  void ShowInterstitialAd(const std::string& id) override { calls.push_back("show interstitial " + id); }
  void RequestRewardedVideo(const std::string& id, const Services::RewardedVideoRequest& request) override {
    videoRequests.push_back(request);
    calls.push_back("request video " + id);
  }
  void ShowRewardedVideo(const std::string& id, const std::optional<std::string>& customData) override {
    // Tells a missing value from a present one: even an empty string passed as custom data would
    // add the suffix.
    calls.push_back("show video " + id + (customData ? " +data" : ""));
  }

  // Gives the test the subscribed listener, so events reach the service the same way a real
  // network's would. It must be called after a launch, since without a subscriber there is nothing
  // to return.
  AdNetworkEvents& fire() {
    EXPECT_NE(Events(), nullptr) << "nobody subscribed to the network";
    return *Events();
  }
  int count(const std::string& call) const {
    int n = 0;
    // The comparison yields 0 or 1, so this counts exact matches of the whole line and not of a
    // part of it.
    for (const auto& c : calls) n += c == call;
    return n;
  }

  Calls calls;
  std::optional<Services::AdSdkConfiguration> configuration;
  std::vector<Services::RewardedVideoRequest> videoRequests;
};

// A run of the composition root alone, with the scripted network provided as a front end would.
class MoPubServiceTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Two units are listed for each format so that a test can see the first one being used. The
    // iOS unit is there to be ignored: it would turn up in the recorded calls if the wrong
    // platform's list were read.
    moPubConfig->AndroidBanners = {"banner-1", "banner-2"};
    moPubConfig->AndroidInterstitials = {"inter-1", "inter-2"};
    moPubConfig->AndroidRewardeds = {"video-1", "video-2"};
    moPubConfig->IosBanners = {"ios-banner"};
    // Only what a test sets: no network of the front end's, and no build settings, unless asked for.
    beforeRoot = [this](eng::Scene& s) {
      // Both fields are read when the scene launches and not in SetUp, so a test may still change
      // them in its own body. Providing null takes away a network that would otherwise be found.
      if (!provideNetwork) s.runtime().provide<AdNetwork>(nullptr);
      s.runtime().provide<const Config::GameSettings>(settings ? &*settings : nullptr);
    };
  }
  MoPubService& ads() { return *binder().get<MoPubService>(); }
  // Launched, the network reporting itself initialised; the start-up requests are forgotten.
  void Ready() {
    // Launch builds a new service each time, so a test can call Ready once per case and start
    // without flags left over. Clearing the calls means later counts begin after the start-up
    // requests.
    Launch();
    net.fire().OnSdkInitializedEvent("banner-1");
    net.calls.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  void VideoLoaded() { net.fire().OnRewardedVideoLoadedEvent("video-1"); }
  // Each callback writes its outcome with the label given, so the list shows which video's
  // callback ran, which kind it was and in what order.
  void ShowVideo(const std::string& label = "") {
    ads().ShowRewardedVideo([this, label] { outcomes.push_back("success" + label); },
                            [this, label] { outcomes.push_back("fail" + label); });
  }
  void Reward() { net.fire().OnRewardedVideoReceivedRewardEvent("video-1", "coins", 1.0f); }
  void Close() { net.fire().OnRewardedVideoClosedEvent("video-1"); }

  // This initialiser runs as the fixture is constructed, before SetUp and any launch. The fixture
  // holds only a reference to the network.
  ScriptedAdNetwork& net = UseAdNetwork<ScriptedAdNetwork>();
  bool provideNetwork = true;
  std::optional<Config::GameSettings> settings;
  Calls outcomes;
};

TEST_F(MoPubServiceTest, StartsOnTheFirstBannerUnitAndAsksForEachFormatOnlyOnceInitialised) {
  Launch();
  // Plugins and ad requests wait for the network's own report, so Launch alone leaves exactly one
  // call.
  EXPECT_EQ(net.calls, (Calls{"initialize banner-1"})) << "nothing but the start before the network is up";
  ASSERT_TRUE(net.configuration);
  EXPECT_EQ(net.configuration->logLevel, Services::AdLogLevel::None);
  EXPECT_EQ(static_cast<int>(net.configuration->logLevel), 70);
  EXPECT_FALSE(net.configuration->allowLegitimateInterest);

  // The id in the event has no influence: the calls below use the units from the configuration.
  net.fire().OnSdkInitializedEvent("ignored");
  // The whole list is compared, so the order is checked too: plugins for all three formats come
  // before the first request.
  EXPECT_EQ(net.calls, (Calls{"initialize banner-1", "plugins banner-1 banner-2", "plugins inter-1 inter-2",
                              "plugins video-1 video-2", "create banner banner-1 bottom",
                              "request interstitial inter-1", "request video video-1"}));
  ASSERT_EQ(net.videoRequests.size(), 1u);
  const auto& request = net.videoRequests[0];
  EXPECT_TRUE(request.mediationSettings.empty());
  EXPECT_TRUE(request.keywords.empty() && request.userDataKeywords.empty() && request.customerId.empty());
  // 99999 lies outside any real latitude or longitude, so it cannot be mistaken for a position.
  EXPECT_EQ(request.latitude, 99999.0);
  EXPECT_EQ(request.longitude, 99999.0);
}

TEST_F(MoPubServiceTest, FormatsTheConfigurationListsNoUnitOfKeepTheBuildsOwnUnit) {
  const std::string banner = "5c1e9a07d3b84f26a0e7c4b19f3d2a68", video = "e207b4c91f6a43d8b5c02e97a1d86f54";
  settings.emplace();
  settings->builtInBanner = banner;
  // The interstitial also has a built-in unit, but its configured list is not empty. Expecting
  // inter-1 below shows that the build's unit is a fallback for each format separately.
  settings->builtInInterstitial = "a83f06d2c9e14b7589d0e2a6f4c71b3e";
  settings->builtInRewarded = video;
  // Only the banner and rewarded lists are emptied, and the log message below names those two
  // formats and no other.
  moPubConfig->AndroidBanners.clear();
  moPubConfig->AndroidRewardeds.clear();
  Launch();
  net.fire().OnSdkInitializedEvent("");
  EXPECT_EQ(net.count("initialize " + banner), 1);
  EXPECT_EQ(net.count("create banner " + banner + " bottom"), 1);
  EXPECT_EQ(net.count("request interstitial inter-1"), 1);
  EXPECT_EQ(net.count("request video " + video), 1);
  EXPECT_NE(log.text().find("no Android banner or rewarded unit"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find(banner), std::string::npos) << "ad unit identifiers are never logged";
}

TEST_F(MoPubServiceTest, MediatedNetworkIsConfiguredOnlyWithAWellFormedSdkKey) {
  // 40 letters, a dash, 40 letters and "-0123" make 86 characters, using both cases, digits and
  // the dash.
  const std::string good = std::string(40, 'a') + "-" + std::string(40, 'Z') + "-0123";
  ASSERT_EQ(good.size(), 86u);
  struct Case {
    const char* name;
    std::optional<std::string> key;  // none: no build settings at all
    bool configured;
  };
  // The last two cases part length from content: dropping the first character leaves 85, and
  // adding an underscore brings it back to 86 with one character that is not accepted.
  for (const Case& c :
       {Case{"well formed", good, true}, Case{"no settings", std::nullopt, false}, Case{"empty", std::string(), false},
        Case{"one short", good.substr(1), false}, Case{"bad character", good.substr(1) + "_", false}}) {
    SCOPED_TRACE(c.name);
    settings.reset();
    if (c.key) {
      settings.emplace();
      settings->mediatedNetworkSdkKey = *c.key;
    }
    // The captured log grows over the launches, so it is emptied to judge each case on its own
    // lines.
    log.clear();
    Launch();
    ASSERT_TRUE(net.configuration);
    const auto& networks = net.configuration->mediatedNetworks;
    // The size must be asserted before networks[0] is read, since the vector is empty in every
    // case but the first.
    ASSERT_EQ(networks.size(), c.configured ? 1u : 0u);
    if (c.configured) {
      using Map = std::map<std::string, std::string>;
      EXPECT_EQ(networks[0].networkConfiguration, (Map{{"sdk_key", good}}));
    }
    // An empty key would be found at position 0 of any log, so it is left out of the search, as is
    // the case without settings.
    if (c.key && !c.key->empty()) {
      EXPECT_EQ(log.text().find(*c.key), std::string::npos) << "the key was logged";
    }
  }
}

// When the reward arrives, counted from the close: within the 0.1 s window it earns the reward.
TEST_F(MoPubServiceTest, ARewardUpToATenthOfASecondAfterTheCloseRunsSuccessAndOnlyOneCallbackRuns) {
  struct Case {
    const char* name;
    std::optional<int> rewardFrame;  // frames after the close; -1: before it; none: no reward at all
    const char* outcome;
  };
  // At 60 frames a second the frame numbers 3 and 9 are 0.05 s and 0.15 s after the close, one on
  // each side of the 0.1 s limit.
  for (const Case& c : {Case{"before the close", -1, "success"}, Case{"0.05 s after", 3, "success"},
                        Case{"never", std::nullopt, "fail"}, Case{"0.15 s after", 9, "fail"}}) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    Ready();
    VideoLoaded();
    ShowVideo();
    if (c.rewardFrame == -1) Reward();
    // The close starts the wait. Even a reward that is already in does not bring the callback
    // forward, which the check on the next line shows.
    Close();
    EXPECT_TRUE(outcomes.empty()) << "the check waits after the close";
    // Twelve frames are 0.2 s, twice the window, so the check has certainly run by the end and a
    // second callback would have had time to show.
    for (int f = 1; f <= 12; ++f) {
      frame();
      // The reward comes after the frame's own update, so in the 0.05 s case it is already in when
      // the third frame is judged, and still no callback has run.
      if (c.rewardFrame == f) Reward();
      if (f == 3) {
        EXPECT_TRUE(outcomes.empty()) << "checked before 0.1 s had passed";
      }
    }
    EXPECT_EQ(outcomes, (Calls{c.outcome}));
    // Ready cleared the start-up request, so the one counted here was made after the close.
    EXPECT_EQ(net.count("request video video-1"), 1) << "the check asks for the next video, once";
  }
}

// A reward that misses its window is not thrown away but stays noted in the service. The three
// videos follow it: the first fails, the second succeeds on the leftover reward, and the third
// fails because it has been used up.
TEST_F(MoPubServiceTest, ALateRewardIsLostForItsVideoAndCountsTowardTheNext) {
  Ready();
  VideoLoaded();
  ShowVideo(" 1");
  Close();
  Frames(9);
  Reward();  // 0.15 s after the close: the first video has already failed
  // Another 0.2 s shows that the late reward does not run a callback by itself.
  Frames(12);
  EXPECT_EQ(outcomes, (Calls{"fail 1"}));

  VideoLoaded();
  ShowVideo(" 2");
  Close();  // closed early, without a reward of its own
  Frames(12);
  EXPECT_EQ(outcomes, (Calls{"fail 1", "success 2"}));

  VideoLoaded();
  ShowVideo(" 3");
  Close();
  Frames(12);
  EXPECT_EQ(outcomes, (Calls{"fail 1", "success 2", "fail 3"})) << "the late reward counted once";
}

TEST_F(MoPubServiceTest, AShownVideoIsNotReadyUntilTheNextLoadsAfterItCloses) {
  Ready();
  EXPECT_FALSE(ads().IsRewardVideoReady());
  VideoLoaded();
  EXPECT_TRUE(ads().IsRewardVideoReady());
  ShowVideo();
  // The exact line also shows that the optional custom data was left out and that no other call
  // went to the network.
  EXPECT_EQ(net.calls, (Calls{"show video video-1"})) << "no custom data";
  // The flag drops when the video is shown and not when it closes, so a second offer cannot be
  // made while it plays.
  EXPECT_FALSE(ads().IsRewardVideoReady());
  // Half a second with the video open: the reward check is counted from the close, so none of this
  // uses up the window.
  Frames(30);
  Reward();
  Close();
  EXPECT_FALSE(ads().IsRewardVideoReady());
  EXPECT_EQ(net.count("request video video-1"), 0) << "nothing asked for before the check";
  Frames(12);
  EXPECT_EQ(outcomes, (Calls{"success"}));
  EXPECT_EQ(net.count("request video video-1"), 1);
  EXPECT_FALSE(ads().IsRewardVideoReady()) << "asked for is not loaded";
  VideoLoaded();
  EXPECT_TRUE(ads().IsRewardVideoReady());
}

TEST_F(MoPubServiceTest, ASecondShowBeforeTheCheckReplacesTheCallbackPair) {
  Ready();
  VideoLoaded();
  ShowVideo(" first");
  // No close lies between the two shows, so the first pair of callbacks is overwritten and neither
  // of them ever runs.
  ShowVideo(" second");
  Reward();
  Close();
  Frames(12);
  EXPECT_EQ(outcomes, (Calls{"success second"}));
}

// The start step switches the banner once, usually before it has loaded: the switch waits for the load.
TEST_F(MoPubServiceTest, ABannerSwitchedBeforeItLoadedIsSwitchedOnceWhenItLoads) {
  struct Case {
    const char* name;
    std::vector<bool> toggles;  // before the load
    Calls onLoad;
  };
  // The cases cover no wish, either wish and a series of wishes. After show, hide, show only the
  // last is carried out, with one call instead of three.
  const Case cases[] = {
      {"never asked", {}, {}},
      {"asked to show", {true}, {"show banner banner-1"}},
      {"asked to hide", {false}, {"hide banner banner-1"}},
      {"the latest wish counts", {true, false, true}, {"show banner banner-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new launch, which clears both the remembered wish and the flag for a loaded
    // banner.
    Ready();
    for (bool show : c.toggles) ads().ToggleBanner(show);
    EXPECT_TRUE(net.calls.empty()) << "nothing to switch before the load";
    net.fire().OnAdLoadedEvent("banner-1", 50.0f);
    EXPECT_TRUE(ads().IsBannerReady());
    EXPECT_EQ(net.calls, c.onLoad);
    net.calls.clear();
    // The wish is used up by the first load. If it stayed, every later load report would repeat
    // the switch.
    net.fire().OnAdLoadedEvent("banner-1", 50.0f);
    EXPECT_TRUE(net.calls.empty()) << "a second load report switches nothing again";
  }

  // The launch of the last case is still running with its banner loaded, so these switches go
  // straight to the network, and both are passed on instead of only the latest.
  ads().ToggleBanner(false);
  ads().ToggleBanner(true);
  EXPECT_EQ(net.calls, (Calls{"hide banner banner-1", "show banner banner-1"}));
  net.calls.clear();
  // A repeated start report runs the start-up requests again, and the loaded banner must be left
  // out of them.
  net.fire().OnSdkInitializedEvent("banner-1");
  EXPECT_EQ(net.count("create banner banner-1 bottom"), 0) << "a loaded banner is never asked for again";
}

// A video that cannot be shown (the network reports a failure for it) still ends in exactly one close:
// the gate, then the failure callback after the reward window. A close reported twice is heard once.
TEST_F(MoPubServiceTest, EveryShownVideoEndsInExactlyOneCloseAlsoWhenShowingFails) {
  Ready();
  VideoLoaded();
  ShowVideo(" failed show");
  // The failure arrives while a video counts as showing, so it takes the place of the close and
  // starts the same 0.1 s wait.
  net.fire().OnRewardedVideoFailedEvent("video-1", "cannot show");
  Frames(12);
  EXPECT_EQ(outcomes, (Calls{"fail failed show"}));
  EXPECT_EQ(net.count("request video video-1"), 1) << "the next video is asked for, as after a close";

  // The video has already ended, so these late events must not start another check, which would
  // request one more video and run a callback again.
  net.fire().OnRewardedVideoClosedEvent("video-1");
  net.fire().OnRewardedVideoFailedEvent("video-1", "late");
  Frames(12);
  EXPECT_EQ(outcomes.size(), 1u) << "a close or failure with no video showing changes nothing";

  VideoLoaded();
  ShowVideo(" closed twice");
  Reward();
  Close();
  // Only the first close finds a video showing. The total of two requests below is one for each
  // video ended so far, with none for this repeated call.
  Close();
  Frames(12);
  EXPECT_EQ(outcomes, (Calls{"fail failed show", "success closed twice"}));
  EXPECT_EQ(net.count("request video video-1"), 2);

  // Without the failed show this leftover would pay the next video, as it does in the late-reward
  // test. A video that failed to show must not be paid even so.
  Reward();  // late, after its video's check: it would count toward the next video
  VideoLoaded();
  ShowVideo(" not shown after a late reward");
  net.fire().OnRewardedVideoFailedEvent("video-1", "cannot show");
  Frames(12);
  EXPECT_EQ(outcomes.back(), "fail not shown after a late reward") << "a video nobody saw pays nothing";

  VideoLoaded();
  ShowVideo(" load failure meanwhile");
  Close();
  // This failure falls inside the reward window of a video that has already closed. It belongs to
  // another load and must neither restart the wait nor run a second callback.
  net.fire().OnRewardedVideoFailedEvent("video-1", "next load failed");
  Frames(12);
  EXPECT_EQ(outcomes.back(), "fail load failure meanwhile");
  // Four videos were shown in this test and four outcomes were recorded, one for each.
  EXPECT_EQ(outcomes.size(), 4u);
}

TEST_F(MoPubServiceTest, AShownInterstitialIsNotReadyUntilTheNextLoadsAndTheNextIsAskedForAtOnce) {
  Ready();
  ads().ShowInterstitial();
  // A call with nothing ready turns into a request, so a missed chance still helps the next one.
  EXPECT_EQ(net.calls, (Calls{"request interstitial inter-1"})) << "none ready: only a request, nothing shown";

  net.fire().OnInterstitialLoadedEvent("inter-1");
  EXPECT_TRUE(ads().IsInterstitialReady());
  net.calls.clear();
  ads().ShowInterstitial();
  // Only the show goes out here. The request for the next ad waits for the network's report that
  // this one is on screen.
  EXPECT_EQ(net.calls, (Calls{"show interstitial inter-1"}));

  net.calls.clear();
  net.fire().OnInterstitialShownEvent("inter-1");
  EXPECT_FALSE(ads().IsInterstitialReady());
  EXPECT_EQ(net.calls, (Calls{"request interstitial inter-1"}));
  // Half a second changes nothing, since the ready flag follows the load event and not the clock.
  Frames(30);
  EXPECT_FALSE(ads().IsInterstitialReady());
  net.fire().OnInterstitialLoadedEvent("inter-1");
  EXPECT_TRUE(ads().IsInterstitialReady());
}

TEST_F(MoPubServiceTest, AFailedFirstVideoLoadLeavesNoVideoForTheRestOfTheRun) {
  // Launch is used instead of Ready, so the first video request stays in the list and the count of
  // 1 below is that very request.
  Launch();
  net.fire().OnSdkInitializedEvent("banner-1");
  net.fire().OnRewardedVideoFailedEvent("video-1", "no fill");
  // These two calls check that activity in other formats does not ask for a video again, and the
  // 600 frames, ten seconds, do the same for a timed retry.
  ads().ShowInterstitial();
  ads().ToggleBanner(true);
  Frames(600);
  EXPECT_FALSE(ads().IsRewardVideoReady());
  EXPECT_EQ(net.count("request video video-1"), 1) << "the failure was retried";
}

TEST_F(MoPubServiceTest, WithoutANetworkFromTheFrontEndNoAdIsEverReady) {
  provideNetwork = false;
  // The scripted network still exists but was replaced by null, so its empty call list proves that
  // the service went without it instead of finding it another way.
  Launch();
  Frames(600);
  EXPECT_FALSE(ads().IsRewardVideoReady());
  EXPECT_FALSE(ads().IsInterstitialReady());
  EXPECT_FALSE(ads().IsBannerReady());
  EXPECT_TRUE(net.calls.empty());
  EXPECT_NE(log.text().find("no ad network is configured"), std::string::npos) << log.text();
}

TEST_F(MoPubServiceTest, TestNetworkFillsEveryFormatHalfASecondAfterItIsAskedAndRefillsAShownInterstitial) {
  UseAdNetwork<Services::TestAdNetwork>();
  Launch();
  Frames(1);  // the network reports itself initialised inside the first frame, never inside Init
  EXPECT_FALSE(ads().IsBannerReady());
  // The requests went out in the first frame. 29 more frames are 0.483 s, below the half second,
  // and the next two bring it to 0.517 s.
  Frames(29);  // just short of half a second since the requests
  EXPECT_FALSE(ads().IsBannerReady() || ads().IsInterstitialReady() || ads().IsRewardVideoReady());
  Frames(2);
  EXPECT_TRUE(ads().IsBannerReady());
  EXPECT_TRUE(ads().IsInterstitialReady());
  EXPECT_TRUE(ads().IsRewardVideoReady());

  ads().ShowInterstitial();
  Frames(1);
  EXPECT_FALSE(ads().IsInterstitialReady()) << "shown at once";
  // 31 frames from the show again pass half a second, which fits only if the next request was made
  // at once.
  Frames(31);
  EXPECT_TRUE(ads().IsInterstitialReady()) << "the next one was asked for when it was shown";
  EXPECT_NE(log.text().find("ads: test ad network:"), std::string::npos);
}

// The whole game: the scripted network or the test network handed in before the game scene loads.
class GameAds : public GameHarness {
 protected:
  // A network of `Network`'s kind, owned by the harness so that it outlives the game that uses it.
  template <typename Network>
  Network& LaunchWith() {
    Network& network = UseAdNetwork<Network>();
    Launch();
    return network;
  }
  // Checks the condition before each frame and once more at the end, so it runs no frame when the
  // condition already holds, and a condition met by the last frame still counts.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    return done();
  }
};

TEST_F(GameAds, AClosingVideoRestartsTheInterstitialGateBeforeTheRewardIsChecked) {
  ScriptedAdNetwork& net = LaunchWith<ScriptedAdNetwork>();
  Views::GameController& gc = game();
  // The game ignores the ids in these events, so empty ones are enough to start it and load a
  // video.
  net.fire().OnSdkInitializedEvent("");
  net.fire().OnRewardedVideoLoadedEvent("");
  int fails = 0;
  ASSERT_TRUE(gc.WatchAd([] {}, [&fails] { ++fails; }));
  // Two clearly different values, set after the video was opened, so only the close can bring the
  // timer from 0 to 42.
  gc.timeBetweenInters = 42.0f;
  gc.adTimer = 0.0f;
  net.fire().OnRewardedVideoClosedEvent("");
  // The timer is compared without running a frame, which shows that it restarts inside the close
  // event itself, while the failure callback is still waiting.
  EXPECT_FLOAT_EQ(gc.adTimer, 42.0f);
  EXPECT_EQ(fails, 0);
  Frames(12);
  EXPECT_EQ(fails, 1);
}

TEST_F(GameAds, TestNetworkOffersTheReviveAndItsVideoEndsInTheRevive) {
  Services::TestAdNetwork& network = LaunchWith<Services::TestAdNetwork>();
  Views::GameController& gc = game();
  gc.level = 3;  // no continue offer on the first level
  // 60 frames are a second, twice the test network's load time.
  ASSERT_TRUE(RunUntil([&] { return gc.moPubService->IsRewardVideoReady(); }, 60));
  ASSERT_TRUE(RunUntil([&] { return gc.gameState == GameState::Peeling; }, 600));
  gc.EndGame();
  ASSERT_TRUE(gc.inRestartMenu) << "a ready video makes the continue offer";

  gc.AttemptToShowVideoAd();
  EXPECT_FALSE(gc.moPubService->IsRewardVideoReady());
  // 115 frames are 1.92 s of the two-second video. The revive then has 30 frames to arrive, enough
  // for the rest of the video and for the reward check that follows.
  Frames(115);  // not yet the two seconds of the video
  EXPECT_EQ(gc.reviveCount, 0);
  EXPECT_NE(gc.gameState, GameState::Over);
  ASSERT_TRUE(RunUntil([&] { return gc.reviveCount == 1; }, 30));
  EXPECT_TRUE(gc.vidWatched);
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
  EXPECT_NE(gc.gameState, GameState::Over);
  // 40 frames are 0.67 s, which covers the half second a new load takes.
  EXPECT_TRUE(RunUntil([&] { return gc.moPubService->IsRewardVideoReady(); }, 40)) << "the next video loads";

  Quit();
  // The harness owns the network, so the reference stays valid after Quit and the test can see
  // that the service unsubscribed.
  EXPECT_EQ(network.Events(), nullptr) << "the service left the network when the scene went";
  // Five seconds would bring due any load still pending, so an event sent to the destroyed service
  // would happen here.
  network.Tick(5.0f);  // must not reach the service that is gone
}

TEST_F(GameAds, AnOfferThatRunsOutLeavesTheGameOverScreenWithoutItsVideoButton) {
  LaunchWith<Services::TestAdNetwork>();
  Views::GameController& gc = game();
  gc.level = 3;
  ASSERT_TRUE(RunUntil([&] { return gc.moPubService->IsRewardVideoReady(); }, 60));
  ASSERT_TRUE(RunUntil([&] { return gc.gameState == GameState::Peeling; }, 600));
  gc.EndGame();
  ASSERT_TRUE(gc.uiController->restartPanel->activeSelf());
  // Read after EndGame, so the increase of one further down comes from the offer running out and
  // not from the death that opened it.
  const int deaths = gc.deathCount;
  // 200 frames are 3.33 s, a little more than the countdown.
  ASSERT_TRUE(RunUntil([&] { return gc.gameState == GameState::Over; }, 200)) << "three seconds of countdown";
  EXPECT_EQ(gc.deathCount, deaths + 1);
  EXPECT_FALSE(gc.uiController->restartPanel->activeSelf()) << "a tap on it would revive a counted death";
}

// The real binary: --test-ads swaps the network in, and without it none is configured.
std::string RunGame(const std::string& arguments, int& exitCode) {
  // Output and exit code come from one run. The code goes back through the reference, so a caller
  // that reuses its variable must check it before the next run.
  const Testing::RunResult run = Testing::RunHeadlessBinary(arguments);
  exitCode = run.exitCode;
  return run.output;
}

// Runs the built program once for each combination of flags and judges it by its output and exit
// code alone. All runs share one temporary data folder, so none of them touches a player's own
// files.
TEST(TestAdsFlag, SwapsInTheTestNetworkWhichLoadsEveryFormatInAHeadlessRun) {
  const testsupport::TempFolder folder("test-ads-flag");
  const std::filesystem::path& dir = folder.path();
  int code = 0;
  const std::string withAds = RunGame("--headless --test-ads --frames 240 --data-dir " + dir.string(), code);
  ASSERT_EQ(code, 0) << withAds;
  for (const char* line : {"ads: test ad network: initialised", "ads: test ad network: banner loaded",
                           "ads: test ad network: interstitial loaded", "ads: test ad network: rewarded video loaded"})
    EXPECT_NE(withAds.find(line), std::string::npos) << line << "\n" << withAds;
  // The message that no network is configured serves as the counter-check: it must be missing
  // whenever a network was chosen and present with "--ads none".
  EXPECT_EQ(withAds.find("no ad network is configured"), std::string::npos) << withAds;

  const std::string without = RunGame("--headless --ads none --frames 240 --data-dir " + dir.string(), code);
  ASSERT_EQ(code, 0) << without;
  EXPECT_NE(without.find("no ad network is configured"), std::string::npos) << without;
  EXPECT_EQ(without.find("test ad network"), std::string::npos) << without;

  // No ad flag is given, so this run shows the default.
  const std::string house = RunGame("--headless --frames 240 --data-dir " + dir.string(), code);
  ASSERT_EQ(code, 0) << house;
  EXPECT_NE(house.find("ads: house ads:"), std::string::npos) << "the house network is the default\n" << house;
  EXPECT_EQ(house.find("no ad network is configured"), std::string::npos) << house;
  EXPECT_NE(RunGame("--headless --ads test --frames 240 --data-dir " + dir.string(), code)
                .find("ads: test ad network: rewarded video loaded"),
            std::string::npos);
  RunGame("--headless --ads sometimes --frames 1 --data-dir " + dir.string(), code);
  EXPECT_NE(code, 0) << "an unknown network is refused";
  // "none" and "--test-ads" contradict each other. The run has to be refused, not settled by
  // letting one flag win without a word.
  RunGame("--headless --ads none --test-ads --frames 1 --data-dir " + dir.string(), code);
  EXPECT_NE(code, 0) << "two networks asked for at once";

  const std::string help = RunGame("--help", code);
  EXPECT_NE(help.find("--test-ads"), std::string::npos);
  EXPECT_NE(help.find("--ads"), std::string::npos);
  RunGame("--headless --frames 1 --test-ad-seconds 3 --data-dir " + dir.string(), code);
  EXPECT_NE(code, 0) << "--test-ad-seconds means nothing without --test-ads";
}

}  // namespace
}  // namespace Tarnwick::Testing
