// The rate-prompt library: its conditions in order, its statistics across restarts and versions, and
// the store page address it hands to the URL opener.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/platform/WallClock.h"
#include "sdk/rate/NetworkProbe.h"
#include "sdk/rate/RatePrompt.h"
#include "sdk/support/LoopbackServer.h"

namespace sdk {
namespace {

// Keeps the addresses it is given instead of opening them, and reports success so the prompt
// carries on as if the page had opened.
class RecordingOpener : public eng::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// A second Start() in a test is a relaunch: the folder keeps the statistics file and the clock
// keeps its time, while the prompt itself is new. The version and the conditions are passed again
// at each start.
class RatePromptTest : public ::testing::Test {
 protected:
  std::unique_ptr<RatePrompt> Start(const std::string& version = "1.0", RateConditions conditions = {}) {
    auto prompt = std::make_unique<RatePrompt>(folder_.path(), version, clock_, opener_, network_);
    prompt->setDebugLog(false);
    prompt->setUp("store:x", conditions, {}, {}, false);
    return prompt;
  }
  testing::TempFolder folder_;
  eng::FixedWallClock clock_{2'000'000.0};
  RecordingOpener opener_;
  FixedNetworkProbe network_{true};
};

TEST_F(RatePromptTest, TheStorePageAddressEscapesTheBundleId) {
  EXPECT_EQ(RatePrompt::storePageAddress("market://details?id=", "com.tarnwick.peel"),
            "market://details?id=com.tarnwick.peel");
  // A space becomes %20, "&" becomes %26 and ";" becomes %3B, while the hyphen stays. The id
  // therefore remains one value inside the address.
  EXPECT_EQ(RatePrompt::storePageAddress("p=", "a b&c;rm -rf"), "p=a%20b%26c%3Brm%20-rf");
}

// One row of the table: `change` spoils or relaxes a setup in which all conditions hold, so a
// refusal can be traced to that single change.
struct ConditionCase {
  const char* name;
  std::function<void(RateConditions&, RateStatistics&, FixedNetworkProbe&)> change;
  bool allowed;
};

TEST_F(RatePromptTest, EachConditionAloneCanSayNo) {
  const std::vector<ConditionCase> cases{
      {"all hold", [](auto&, auto&, auto&) {}, true},
      {"too few sessions", [](RateConditions& c, auto&, auto&) { c.minSessionCount = 2; }, false},
      {"too few custom events", [](RateConditions& c, auto&, auto&) { c.minCustomEventsCount = 1; }, false},
      {"too soon after install", [](RateConditions& c, auto&, auto&) { c.delayAfterInstallSeconds = 10; }, false},
      {"too soon after launch", [](RateConditions& c, auto&, auto&) { c.delayAfterLaunchSeconds = 10; }, false},
      {"no network", [](auto&, auto&, FixedNetworkProbe& n) { n.set(false); }, false},
      {"no network, none needed",
       [](RateConditions& c, auto&, FixedNetworkProbe& n) {
         c.requireInternetConnection = false;
         n.set(false);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the sessions would add up from case to case: the second case would run as
    // session 2 and meet its minimum of 2, so the expected refusal would not come.
    std::filesystem::remove(folder_.path() / RatePrompt::kFileName);
    RateConditions conditions;
    // Fills the parameter of `change`; it is never handed to the prompt.
    RateStatistics unused;
    // The probe belongs to the fixture, so a case that switched it off would otherwise affect
    // those after it.
    network_.set(true);
    c.change(conditions, unused, network_);
    EXPECT_EQ(Start("1.0", conditions)->checkConditions(), c.allowed);
  }
}

TEST_F(RatePromptTest, AShowingStartsTheCooldownAndARatingEndsAskingForGood) {
  RateConditions conditions;
  // 22 hours.
  conditions.postponeCooldownSeconds = 79'200;
  auto prompt = Start("1.0", conditions);
  prompt->recordShown();
  // One second short of the cooldown, so still refused. The further second below makes exactly
  // 79'200, which is enough: the limit itself counts as over.
  clock_.advance(79'199.0);
  EXPECT_FALSE(prompt->checkConditions());
  clock_.advance(1.0);
  EXPECT_TRUE(prompt->checkConditions());
  prompt->recordRated();
  // Far beyond the cooldown, so the refusal that follows can only come from the rating.
  clock_.advance(1e6);
  EXPECT_FALSE(Start("1.0", conditions)->checkConditions());  // also after a restart
  EXPECT_TRUE(Start("1.1", conditions)->checkConditions());   // a new version starts afresh
}

TEST_F(RatePromptTest, StatisticsCountSessionsAndKeepTheInstallTime) {
  // This prompt is dropped at once and leaves its file behind. The next start, 100 seconds later,
  // must count as session 2 and move the launch time to 2'000'100, with the install time still
  // 2'000'000.
  Start();
  clock_.advance(100.0);
  auto second = Start();
  EXPECT_EQ(second->statistics().sessions, 2);
  EXPECT_EQ(second->statistics().installTime, 2'000'000);
  EXPECT_EQ(second->statistics().launchTime, 2'000'100);
}

TEST_F(RatePromptTest, OpeningTheStorePageCountsAsRatedAndUsesTheOpener) {
  auto prompt = Start();
  prompt->openStorePage();
  EXPECT_EQ(opener_.opened, std::vector<std::string>{"store:x"});
  EXPECT_TRUE(prompt->statistics().rated);
  EXPECT_FALSE(prompt->checkConditions());
}

TEST_F(RatePromptTest, NotSetUpMeansNo) {
  // Constructed with the same parts as in Start(), but setUp() is not called.
  RatePrompt prompt(folder_.path(), "1.0", clock_, opener_, network_);
  EXPECT_FALSE(prompt.checkConditions());
}

}  // namespace
}  // namespace sdk
