// Remote configuration handler without a back end: the defaults it installs are the active values, and
// the typed lookups convert them as the service does. The hand-over of the outcome to a later frame is
// covered with the whole composition root (tests/game/core).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "support/CapturedLog.h"

namespace {

using Tarnwick::Services::FirebaseRemoteConfigHandler;
using Tarnwick::Services::RemoteDefaults;

class RemoteConfigHandlerTest : public ::testing::Test {
 protected:
  // No task scheduler and no composition root: the outcome cannot be deferred and arrives at once.
  FirebaseRemoteConfigHandler handler_;
  testsupport::CapturedLog log_;
};

TEST_F(RemoteConfigHandlerTest, LookupsConvertTheStoredTextAsTheServiceDoes) {
  const RemoteDefaults defaults{{"whole", std::int64_t{90000}},
                                {"fraction", 3.7},
                                {"negative", -1.5},
                                {"flag", true},
                                {"word", std::string("On")},
                                {"big", std::int64_t{1} << 60},
                                {"junk", std::string("12abc")}};
  handler_.Initialize(defaults, nullptr, nullptr);
  EXPECT_EQ(handler_.GetAsInt("whole"), 90000);
  EXPECT_FLOAT_EQ(handler_.GetAsFloat("whole"), 90000.0f);
  EXPECT_EQ(handler_.GetAsInt("fraction"), 3);
  EXPECT_FLOAT_EQ(handler_.GetAsFloat("fraction"), 3.7f);
  EXPECT_DOUBLE_EQ(handler_.GetAsDouble("fraction"), 3.7);
  EXPECT_EQ(handler_.GetAsLong("fraction"), 3);
  EXPECT_EQ(handler_.GetAsInt("negative"), -1);
  EXPECT_EQ(handler_.GetAsString("negative"), "-1.5");
  EXPECT_TRUE(handler_.GetAsBool("flag"));
  EXPECT_TRUE(handler_.GetAsBool("word"));
  EXPECT_FALSE(handler_.GetAsBool("whole"));
  EXPECT_EQ(handler_.GetAsLong("big"), std::int64_t{1} << 60);
  EXPECT_EQ(handler_.GetAsInt("big"), std::numeric_limits<int>::max());
  EXPECT_EQ(handler_.GetAsInt("junk"), 0);
  // A key the service does not hold.
  EXPECT_EQ(handler_.GetAsInt("absent"), 0);
  EXPECT_EQ(handler_.GetAsString("absent"), "");
  EXPECT_FALSE(handler_.GetAsBool("absent"));
}

TEST_F(RemoteConfigHandlerTest, CompletesAsSuccessOnceAndNeverFails) {
  EXPECT_FALSE(handler_.IsInitialized());
  int successes = 0;
  int failures = 0;
  handler_.Initialize(
      {{"k", std::int64_t{1}}}, [&] { ++successes; }, [&] { ++failures; });
  EXPECT_TRUE(handler_.IsInitialized());
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_NE(log_.text().find("runs at once"), std::string::npos) << log_.text();
}

TEST_F(RemoteConfigHandlerTest, InitializeWithoutCallbacksCompletes) {
  handler_.Initialize({}, nullptr, nullptr);
  EXPECT_TRUE(handler_.IsInitialized());
}

}  // namespace
