// The remote configuration handler over its back end: the outcome arrives once, on the thread that
// drains the main-thread queue and never inside Initialize; remote values convert as the game reads
// them; a dependency that cannot be repaired takes the failure path with its warning.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "sdk/http/CurlHttpClient.h"
#include "sdk/support/LoopbackServer.h"
#include "support/CapturedLog.h"

namespace {

using Tarnwick::Services::FirebaseRemoteConfigHandler;
using Tarnwick::Services::RemoteDefaults;

// Drives the handler through Initialize, a worker and the main-thread queue, then reads values
// back or counts the outcomes. A test calls Use to install a back end, InitializeCounting to
// start, and Frames to drain the queue until success or failure has been delivered. The callbacks
// run inside drain on the test's own thread, so the two counters need no lock. An empty address
// makes the fetch fail, which leaves the defaults to be read.
class RemoteConfigHandlerTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so log_ would go before handler_. Resetting here ends
  // the handler while the log capture and the counters still exist.
  void TearDown() override { handler_.reset(); }

  void Use(const std::string& address, std::filesystem::path folder = {}) {
    sdk::RemoteConfigOptions options;
    options.address = address;
    options.folder = folder;
    options.timeoutSeconds = 1.0;
    handler_->UseBackend(std::make_shared<sdk::RemoteConfig>(options, std::make_shared<sdk::CurlHttpClient>()),
                         nullptr);
  }
  void InitializeCounting(RemoteDefaults defaults = {{"k", std::int64_t{1}}}) {
    handler_->Initialize(
        std::move(defaults), [this] { ++successes_; }, [this] { ++failures_; });
  }
  // Frames until an outcome has arrived (the worker may still be on its way), then a few more.
  void Frames() {
    // Waits at most 400 times 5 ms, about two seconds, which leaves room for the one-second
    // timeout set in Use.
    for (int i = 0; i < 400 && !handler_->IsInitialized() && failures_ == 0; ++i) {
      handler_->MainThread()->drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The extra drains would deliver a second outcome if one were queued, so the counts of exactly
    // one mean something.
    for (int i = 0; i < 3; ++i) handler_->MainThread()->drain();
  }
  std::size_t Count(const std::string& text) const {
    const std::string log = log_.text();
    std::size_t n = 0;
    // The search resumes one character after each match, and the count is compared with exactly 1
    // to catch repeated log lines.
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }

  std::unique_ptr<FirebaseRemoteConfigHandler> handler_ = std::make_unique<FirebaseRemoteConfigHandler>();
  int successes_ = 0;
  int failures_ = 0;
  testsupport::CapturedLog log_;
};

TEST_F(RemoteConfigHandlerTest, LookupsConvertTheStoredTextAsTheServiceDoes) {
  Use("");
  // Each default is picked for one conversion rule: fractions and signs for truncation, a word for
  // booleans, a value beyond 32 bits for clamping, and digits followed by letters for a failed
  // parse.
  const RemoteDefaults defaults{{"whole", std::int64_t{90000}},
                                {"fraction", 3.7},
                                {"negative", -1.5},
                                {"flag", true},
                                {"word", std::string("On")},
                                {"big", std::int64_t{1} << 60},
                                {"junk", std::string("12abc")}};
  InitializeCounting(defaults);
  Frames();
  EXPECT_EQ(handler_->GetAsInt("whole"), 90000);
  EXPECT_FLOAT_EQ(handler_->GetAsFloat("whole"), 90000.0f);
  EXPECT_EQ(handler_->GetAsInt("fraction"), 3);
  EXPECT_FLOAT_EQ(handler_->GetAsFloat("fraction"), 3.7f);
  EXPECT_DOUBLE_EQ(handler_->GetAsDouble("fraction"), 3.7);
  EXPECT_EQ(handler_->GetAsLong("fraction"), 3);
  // Truncation goes toward zero, so -1.5 gives -1; rounding down would give -2.
  EXPECT_EQ(handler_->GetAsInt("negative"), -1);
  EXPECT_EQ(handler_->GetAsString("negative"), "-1.5");
  EXPECT_TRUE(handler_->GetAsBool("flag"));
  EXPECT_TRUE(handler_->GetAsBool("word"));
  // A number other than 1 does not count as true: 90000 reads as false although it is not zero.
  EXPECT_FALSE(handler_->GetAsBool("whole"));
  EXPECT_EQ(handler_->GetAsLong("big"), std::int64_t{1} << 60);
  // 2 to the power 60 does not fit an int and is held at the largest int instead of wrapping,
  // while GetAsLong above returns it whole.
  EXPECT_EQ(handler_->GetAsInt("big"), std::numeric_limits<int>::max());
  // A leading number is not enough: "12abc" gives 0 and not 12.
  EXPECT_EQ(handler_->GetAsInt("junk"), 0);
  EXPECT_EQ(handler_->GetAsInt("absent"), 0);
  EXPECT_EQ(handler_->GetAsString("absent"), "");
  EXPECT_FALSE(handler_->GetAsBool("absent"));
}

TEST_F(RemoteConfigHandlerTest, WithNoAddressTheFailedFetchIsReportedAsSuccessOnceOnALaterDrain) {
  Use("");
  InitializeCounting();
  EXPECT_FALSE(handler_->IsInitialized());
  EXPECT_EQ(successes_, 0) << "the outcome must not arrive inside Initialize";
  Frames();
  EXPECT_TRUE(handler_->IsInitialized());
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(failures_, 0);
  // The fetch failed, so this 1 comes from the default passed to Initialize.
  EXPECT_EQ(handler_->GetAsInt("k"), 1);
  EXPECT_EQ(Count("fetch failed (no configuration address is set)"), 1u) << log_.text();
}

TEST_F(RemoteConfigHandlerTest, RemoteValuesReadAsTheGameAsksForThem) {
  sdk::testing::LoopbackServer server;
  server.http.Get("/c", [](const httplib::Request&, httplib::Response& res) {
    // Two keys override integer defaults with fractions, and "neg" has no default at all, so it
    // can be read only if remote values stand on their own.
    res.set_content(R"({"time_between_inter": 12.5, "show_banner": 1.9, "neg": -2.9})", "application/json");
  });
  server.start();
  Use(server.url("/c"));
  InitializeCounting({{"time_between_inter", std::int64_t{90000}}, {"show_banner", std::int64_t{0}}});
  Frames();
  ASSERT_EQ(successes_, 1);
  EXPECT_FLOAT_EQ(handler_->GetAsFloat("time_between_inter"), 12.5f);
  // The default was the integer 0, yet the remote 1.9 is kept in full: it reads as 1 here and as
  // 1.9 through GetAsDouble below.
  EXPECT_EQ(handler_->GetAsInt("show_banner"), 1);
  EXPECT_EQ(handler_->GetAsInt("neg"), -2);
  EXPECT_DOUBLE_EQ(handler_->GetAsDouble("show_banner"), 1.9);
}

TEST_F(RemoteConfigHandlerTest, UnrepairableDependenciesTakeTheFailurePathWithTheWarningOnce) {
  sdk::testing::TempFolder temp;
  { std::ofstream(temp.path() / "file") << "x"; }
  // A directory cannot be created beneath a regular file, so this path fails for any user and on
  // any platform.
  Use("", temp.path() / "file" / "below");
  InitializeCounting();
  Frames();
  EXPECT_EQ(failures_, 1);
  EXPECT_EQ(successes_, 0);
  EXPECT_FALSE(handler_->IsInitialized());
  EXPECT_EQ(Count(FirebaseRemoteConfigHandler::kDependencyWarning), 1u) << log_.text();
}

TEST_F(RemoteConfigHandlerTest, RepairedDependenciesGoOnToTheFetch) {
  sdk::testing::TempFolder temp;
  // Neither folder level exists yet, so the check has to create both before the fetch can go on.
  Use("", temp.path() / "made" / "now");
  InitializeCounting();
  Frames();
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(failures_, 0);
  EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "made" / "now"));
}

TEST_F(RemoteConfigHandlerTest, InitializeWithoutCallbacksCompletes) {
  Use("");
  handler_->Initialize({}, nullptr, nullptr);
  Frames();
  EXPECT_TRUE(handler_->IsInitialized());
}

TEST_F(RemoteConfigHandlerTest, AnOutcomeForAHandlerThatHasGoneIsDropped) {
  Use("");
  InitializeCounting();
  // The queue is shared, so this copy keeps it alive after the handler has been destroyed and lets
  // the pending outcome be drained with nobody to receive it.
  auto queue = handler_->MainThread();
  handler_.reset();
  queue->drain();
  EXPECT_EQ(successes_, 0);
}

}  // namespace
