// The remote configuration back end against a real server on loopback: values arrive and convert, bad
// answers of every kind are failed fetches that leave the active values alone, and activated values
// are what the next start uses.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "sdk/http/CurlHttpClient.h"
#include "sdk/remote_config/RemoteConfig.h"
#include "sdk/support/LoopbackServer.h"

namespace sdk {
namespace {

using testing::LoopbackServer;
using testing::TempFolder;

// Waits for a task the worker completes; a task that never completes fails the test instead of hanging it.
template <typename T>
T Await(const Task<T>& task) {
  // The value and the flag are shared with the continuation rather than captured by reference,
  // since Await may give up and return before a late worker runs it.
  auto result = std::make_shared<std::optional<T>>();
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The value is stored before the atomic flag is set, so a waiter that sees the flag can read the
  // value without a lock. On a task that is already complete the continuation runs at once, and
  // the loop below does not sleep.
  task.continueWith([result, done](const T& value) {
    *result = value;
    *done = true;
  });
  // 2000 waits of 5 ms bound this at about ten seconds.
  for (int i = 0; i < 2000 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(*done) << "the task never completed";
  // A task that never completed yields a default T, so the caller continues with a failed
  // expectation; T must be default constructible.
  return result->value_or(T{});
}

// Each Make() in a test works on the same folder, so a second one is the next start and finds what
// the first one kept.
class RemoteConfigTest : public ::testing::Test {
 protected:
  std::unique_ptr<RemoteConfig> Make(const std::string& address, double timeout = 4.0) {
    RemoteConfigOptions options;
    options.address = address;
    options.folder = folder_.path();
    options.timeoutSeconds = timeout;
    auto config = std::make_unique<RemoteConfig>(options, std::make_shared<CurlHttpClient>());
    // Defaults are given as text. A key that appears neither here nor among the active values
    // reads as Static.
    config->setDefaults({{"time_between_inter", "90000"}, {"show_banner", "1"}});
    return config;
  }
  // Adds the route and then starts the server, in that order because routes must be in place
  // before start(). Call it once per test.
  void Serve(std::string body, int status = 200) {
    server_.http.Get("/config", [body, status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
    server_.start();
  }

  TempFolder folder_;
  LoopbackServer server_;
};

TEST_F(RemoteConfigTest, FetchedValuesAreActiveOnlyAfterActivationAndConvertExactly) {
  // The numbers arrive as JSON numbers but are read back as text and converted on request: 1.9
  // keeps its text and gives 1 as a long, cut rather than rounded. The large one is 2^60, too big
  // for 32 bits.
  Serve(R"({"time_between_inter": 12.5, "show_banner": 1.9, "word": "On", "big": 1152921504606846976})");
  auto config = Make(server_.url("/config"));
  EXPECT_EQ(Await(config->fetch(0)).status, FetchResult::Status::Success);
  EXPECT_EQ(config->getValue("time_between_inter").text, "90000");  // fetched, not yet active
  EXPECT_EQ(config->getValue("time_between_inter").source, ValueSource::Default);
  ASSERT_TRUE(config->activate());
  EXPECT_FALSE(config->activate());  // nothing new the second time
  EXPECT_DOUBLE_EQ(config->getValue("time_between_inter").asDouble(), 12.5);
  EXPECT_EQ(config->getValue("show_banner").text, "1.9");
  EXPECT_EQ(config->getValue("show_banner").asLong(), 1);
  EXPECT_TRUE(config->getValue("word").asBool());
  EXPECT_EQ(config->getValue("big").asLong(), std::int64_t{1} << 60);
  EXPECT_EQ(config->getValue("absent").source, ValueSource::Static);
  EXPECT_EQ(config->getValue("absent").text, "");
}

TEST_F(RemoteConfigTest, ActivatedValuesAreWhatTheNextStartUsesAndAKeyTheServerDroppedFallsBackToItsDefault) {
  Serve(R"({"time_between_inter": 12.5})");
  {
    auto config = Make(server_.url("/config"));
    Await(config->fetch(0));
    config->activate();
    EXPECT_EQ(config->lastStorageError(), "");
  }
  // With the server gone, and a refused address for the next start, 12.5 can only come from the
  // folder.
  server_.stop();
  auto next = Make(testing::refusedUrl());
  EXPECT_EQ(next->getValue("time_between_inter").text, "12.5");
  EXPECT_EQ(next->getValue("time_between_inter").source, ValueSource::Remote);
  // A failed fetch leaves nothing to activate, and the values kept from the earlier start stay in
  // force.
  EXPECT_EQ(Await(next->fetch(0)).status, FetchResult::Status::Failure);
  EXPECT_FALSE(next->activate());
  EXPECT_EQ(next->getValue("time_between_inter").text, "12.5");
  // The server's answer did not contain this key, so its default shows through.
  EXPECT_EQ(next->getValue("show_banner").text, "1");
}

// One kind of bad answer: `route` installs it on the server and `error` is a piece of text the
// failure must contain. The name becomes part of the test's name, so it must be unique and use
// just letters, digits and underscores.
struct BadAnswer {
  const char* name;
  std::function<void(httplib::Server&)> route;
  const char* error;  // part of the reason given
};

class RemoteConfigBadAnswerTest : public RemoteConfigTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(RemoteConfigBadAnswerTest, IsAFailedFetchThatKeepsTheLastActivatedValues) {
  // An earlier start activated 12.5.
  {
    // Written by hand in the kept format, with values as strings, before Make() so that the new
    // configuration starts from it.
    std::ofstream(folder_.path() / RemoteConfig::kFileName) << R"({"format":1,"values":{"time_between_inter":"12.5"}})";
  }
  GetParam().route(server_.http);
  server_.start();
  // Half a second is well below the 1.5 seconds the slow route takes, so that case must end by
  // timeout.
  auto config = Make(server_.url("/config"), 0.5);
  const auto started = std::chrono::steady_clock::now();
  const FetchResult result = Await(config->fetch(0));
  // Tighter than Await's own limit of about ten seconds, so a fetch that ends late fails here even
  // though Await was content to wait.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << "the fetch was not bounded";
  EXPECT_EQ(result.status, FetchResult::Status::Failure);
  // A substring is enough, as the full wording may vary. "imeout" in the table matches with either
  // a capital or a small first letter.
  EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
  EXPECT_FALSE(config->activate());
  EXPECT_EQ(config->getValue("time_between_inter").text, "12.5");
}

// A free function, because the table below is built outside any fixture and receives the server as
// an argument. Unlike Serve() it does not start the server; the test does that after the route is
// in.
void Answer(httplib::Server& http, std::string body, int status = 200) {
  http.Get("/config", [body, status](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    res.set_content(body, "application/json");
  });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigBadAnswerTest,
    ::testing::Values(BadAnswer{"garbage", [](httplib::Server& h) { Answer(h, "<html>not json"); }, "not JSON"},
                      BadAnswer{"array", [](httplib::Server& h) { Answer(h, "[1, 2]"); }, "not a JSON object"},
                      BadAnswer{"nested", [](httplib::Server& h) { Answer(h, R"({"a": {"b": 1}})"); }, "\"a\""},
                      BadAnswer{"null", [](httplib::Server& h) { Answer(h, R"({"a": null})"); }, "\"a\""},
                      BadAnswer{"server_error", [](httplib::Server& h) { Answer(h, "{}", 500); }, "status 500"},
                      BadAnswer{"ten_megabytes",
                                [](httplib::Server& h) {
                                  // Well-formed JSON of a little over 10'485'760 bytes, so its
                                  // size is the one reason to refuse it.
                                  Answer(h, "{\"a\": \"" + std::string(10 * 1024 * 1024, 'x') + "\"}");
                                },
                                "larger than 65536 bytes"},
                      BadAnswer{"slow",
                                [](httplib::Server& h) {
                                  h.Get("/config", [](const httplib::Request&, httplib::Response& res) {
                                    // Three times the fetch's timeout of 0.5 seconds; the answer
                                    // itself would be a valid, empty object.
                                    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                                    res.set_content("{}", "application/json");
                                  });
                                },
                                "imeout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, RefusedAndUnsetAddressesFailAndTheUnsetOneAtOnce) {
  auto refused = Make(testing::refusedUrl());
  EXPECT_EQ(Await(refused->fetch(0)).status, FetchResult::Status::Failure);
  auto unset = Make("");
  Task<FetchResult> task = unset->fetch(0);
  // The task must already be complete when fetch() returns, so a game without an address does not
  // wait. The refused address above has to go through the client first, hence Await without this
  // check.
  ASSERT_TRUE(task.isCompleted());
  EXPECT_EQ(Await(task).status, FetchResult::Status::Failure);
  EXPECT_EQ(unset->getValue("show_banner").text, "1");
}

TEST_F(RemoteConfigTest, DamagedKeptFileIsIgnored) {
  { std::ofstream(folder_.path() / RemoteConfig::kFileName) << R"({"format":1,"values":{"a":3}})"; }
  // The file holds the number 3 where text is expected. No default exists for "a", so Static shows
  // that nothing was taken from the file.
  auto config = Make("");
  EXPECT_EQ(config->getValue("a").source, ValueSource::Static);
}

TEST_F(RemoteConfigTest, DependenciesNeedAWritableFolderAndTheRepairCreatesAMissingOne) {
  RemoteConfigOptions options;
  options.folder = folder_.path() / "not" / "yet";
  // No client is needed, since this test checks and repairs the folder but never fetches.
  RemoteConfig missing(options, nullptr);
  EXPECT_EQ(missing.checkDependencies(), DependencyStatus::UnavailableMissing);
  Await(missing.fixDependencies());
  EXPECT_EQ(missing.checkDependencies(), DependencyStatus::Available);

  { std::ofstream(folder_.path() / "file") << "x"; }
  // A folder cannot be created beneath a regular file. The repair must still complete its task, or
  // Await would fail the test, and the status afterwards must not claim success; which other
  // status it reports is left open.
  options.folder = folder_.path() / "file" / "below";
  RemoteConfig blocked(options, nullptr);
  Await(blocked.fixDependencies());
  EXPECT_NE(blocked.checkDependencies(), DependencyStatus::Available);
}

}  // namespace
}  // namespace sdk
