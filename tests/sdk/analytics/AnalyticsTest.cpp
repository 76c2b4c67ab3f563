// The analytics back end against a collector on loopback: events of a session arrive once each, in
// order, with the device id; a collector that is down keeps them for the next start; a batch whose
// answer never came back is sent again under the same id, so the collector counts it once.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/http/CurlHttpClient.h"
#include "sdk/support/LoopbackServer.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::LoopbackServer;
using testing::TempFolder;

// Counts each batch id once, as a collector must.
class Collector {
 public:
  explicit Collector(LoopbackServer& server) {
    server.http.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      const json batch = json::parse(req.body, nullptr, false);
      std::lock_guard lock(mutex);
      ++posts;
      if (batch.is_object() && seen.insert(batch.value("batch", "")).second)
        for (const auto& event : batch["events"])
          received.push_back({batch.value("device", ""), event.value("name", "")});
      // An answer lost on the way back: the batch is counted, the game hears a failure.
      res.status = posts <= loseAnswers ? 500 : 200;
    });
  }
  std::vector<std::string> names() {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const auto& r : received) out.push_back(r.second);
    return out;
  }
  std::mutex mutex;
  std::set<std::string> seen;
  std::vector<std::pair<std::string, std::string>> received;  // device, name
  int posts = 0;
  int loseAnswers = 0;  // of the first posts
};

std::vector<std::string> Names(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back("event_" + std::to_string(i));
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setLogger(
        std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(log_)));
  }
  void TearDown() override {
    eng::log::setLogger(std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_sink_st>()));
  }
  std::unique_ptr<Analytics> Start(const std::string& address, std::size_t maxEvents = 1000) {
    AnalyticsOptions options;
    options.address = address;
    options.folder = folder_.path();
    options.batchSize = 7;
    options.maxQueuedEvents = maxEvents;
    options.timeoutSeconds = 1.0;
    auto analytics = std::make_unique<Analytics>(options, std::make_shared<CurlHttpClient>());
    analytics->setCollectionEnabled(true);
    analytics->setUserId("device-1");
    return analytics;
  }
  // Frames of a second each until the queue is empty (or a bound is hit).
  static void Drain(Analytics& analytics) {
    for (int i = 0; i < 200 && (analytics.queuedEvents() > 0 || analytics.uploading()); ++i) {
      analytics.tick(1.0);
      analytics.waitForUpload();
    }
    analytics.tick(0.0);
  }
  static void Log(Analytics& analytics, int from, int to) {
    for (int i = from; i < to; ++i) analytics.logEvent("event_" + std::to_string(i));
  }

  TempFolder folder_;
  std::ostringstream log_;
};

TEST_F(AnalyticsTest, EventsOfASessionArriveOnceEachInOrderWithTheDeviceId) {
  LoopbackServer server;
  Collector collector(server);
  server.start();
  auto analytics = Start(server.url("/collect"));
  Log(*analytics, 0, 20);
  analytics->logEvent("game_rate", {{"score", 4}});
  Drain(*analytics);
  auto expected = Names(0, 20);
  expected.push_back("game_rate");
  EXPECT_EQ(collector.names(), expected);
  for (const auto& [device, name] : collector.received) EXPECT_EQ(device, "device-1") << name;
  EXPECT_EQ(collector.posts, 3);  // batches of 7
  EXPECT_EQ(analytics->queuedEvents(), 0u);
}

TEST_F(AnalyticsTest, WithTheCollectorDownForASessionNothingIsLostOrCountedTwiceAtTheNextStart) {
  {
    auto offline = Start(testing::refusedUrl());
    Log(*offline, 0, 10);
    for (int i = 0; i < 20; ++i) {
      offline->tick(1.0);
      offline->waitForUpload();
    }
    EXPECT_EQ(offline->queuedEvents(), 10u);
  }
  EXPECT_NE(log_.str().find("upload failed"), std::string::npos) << log_.str();
  LoopbackServer server;
  Collector collector(server);
  server.start();
  auto online = Start(server.url("/collect"));
  Log(*online, 10, 15);
  Drain(*online);
  EXPECT_EQ(collector.names(), Names(0, 15));
}

TEST_F(AnalyticsTest, ABatchWhoseAnswerWasLostIsSentAgainUnderItsIdAndCountedOnce) {
  LoopbackServer server;
  Collector collector(server);
  server.start();
  {
    auto killed = Start(server.url("/collect"));
    Log(*killed, 0, 5);
    killed->tick(1.0);
    killed->waitForUpload();
    // The collector has the batch, but the game stops before it hears back.
  }
  ASSERT_EQ(collector.posts, 1);
  auto restarted = Start(server.url("/collect"));
  EXPECT_EQ(restarted->queuedEvents(), 5u);
  Log(*restarted, 5, 9);
  Drain(*restarted);
  EXPECT_EQ(collector.posts, 3);  // the first batch again, then the rest
  EXPECT_EQ(collector.names(), Names(0, 9));
}

TEST_F(AnalyticsTest, AFullQueueWhileABatchWaitsForItsAnswerCountsNoEventTwice) {
  LoopbackServer server;
  Collector collector(server);
  collector.loseAnswers = 1;
  server.start();
  auto analytics = Start(server.url("/collect"), 10);
  Log(*analytics, 0, 7);
  analytics->tick(1.0);  // the first batch, 0 to 6, goes out and is counted
  analytics->waitForUpload();
  analytics->tick(0.0);    // its answer is lost: it waits to be sent again
  Log(*analytics, 7, 12);  // past the bound: the oldest of that batch go
  ASSERT_LT(analytics->queuedEvents(), 12u);
  Drain(*analytics);
  EXPECT_EQ(collector.names(), Names(0, 12));
  EXPECT_EQ(analytics->queuedEvents(), 0u);
}

TEST_F(AnalyticsTest, AFullQueueDropsTheOldestAndSaysHowMany) {
  auto analytics = Start(testing::refusedUrl(), 10);
  Log(*analytics, 0, 25);
  EXPECT_LE(analytics->queuedEvents(), 10u);
  EXPECT_NE(log_.str().find("dropped the"), std::string::npos) << log_.str();
  // What survives is the newest, and a restart finds the same.
  auto again = Start(testing::refusedUrl(), 10);
  EXPECT_EQ(again->queuedEvents(), analytics->queuedEvents());
  LoopbackServer server;
  Collector collector(server);
  server.start();
  auto online = Start(server.url("/collect"), 10);
  Drain(*online);
  const auto names = collector.names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "event_24");
}

TEST_F(AnalyticsTest, AnEventLineCutShortByAKillIsSkipped) {
  {
    auto analytics = Start(testing::refusedUrl());
    Log(*analytics, 0, 3);
  }
  { std::ofstream(folder_.path() / EventQueue::kFileName, std::ios::app) << R"({"name":"half","se)"; }
  LoopbackServer server;
  Collector collector(server);
  server.start();
  auto analytics = Start(server.url("/collect"));
  Log(*analytics, 3, 4);
  Drain(*analytics);
  EXPECT_EQ(collector.names(), Names(0, 4));
}

// Fails every request and notes when it was asked, in the analytics' own time.
class FailingHttp : public HttpClient {
 public:
  HttpResponse send(const HttpRequest&, const std::atomic<bool>&) override {
    ++calls;
    return HttpResponse{0, "", "refused"};
  }
  std::atomic<int> calls{0};
};

TEST_F(AnalyticsTest, FailedUploadsAreRetriedWithADoublingBackOff) {
  auto http = std::make_shared<FailingHttp>();
  AnalyticsOptions options;
  options.address = "http://127.0.0.1:9/";
  options.firstRetrySeconds = 2.0;
  options.maxRetrySeconds = 8.0;
  Analytics analytics(options, http);
  analytics.setCollectionEnabled(true);
  analytics.logEvent("a");
  std::vector<int> attemptsAt;
  for (int second = 0; second <= 30; ++second) {
    const int before = http->calls;
    analytics.tick(second == 0 ? 0.0 : 1.0);
    analytics.waitForUpload();
    if (http->calls > before) attemptsAt.push_back(second);
  }
  // Back-off 2, 4, 8, then 8 at most; a failure is only seen on the tick after the attempt.
  EXPECT_EQ(attemptsAt, (std::vector<int>{0, 3, 8, 17, 26}));
}

TEST_F(AnalyticsTest, WithoutACollectorEventsOnlyReachTheLogAndNothingIsKept) {
  auto analytics = Start("");
  analytics->logEvent("Level_Failed");
  analytics->logEvent("game_rate", {{"score", 2}});
  analytics->setCollectionEnabled(false);
  analytics->logEvent("dropped");
  EXPECT_EQ(analytics->queuedEvents(), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  const std::string log = log_.str();
  EXPECT_NE(log.find("analytics event Level_Failed\n"), std::string::npos) << log;
  EXPECT_NE(log.find("analytics event game_rate (score=2)"), std::string::npos) << log;
  EXPECT_EQ(log.find("dropped"), std::string::npos) << log;
}

}  // namespace
}  // namespace sdk
