// Analytics without a back end: events before Init are lost for good; after it they reach the log, in
// the name-only form or with their parameters.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/services/firebase/FirebaseService.h"

namespace {

using Tarnwick::Services::Firebase::FirebaseService;
using Tarnwick::Services::Firebase::Parameter;

class FirebaseServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setLogger(
        std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_st>(log_)));
  }
  void TearDown() override {
    eng::log::setLogger(std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_sink_st>()));
  }
  FirebaseService analytics_;
  std::ostringstream log_;
};

TEST_F(FirebaseServiceTest, EventsBeforeInitAreDroppedAndNotSentLater) {
  analytics_.LogEvent("Level_Started", {});
  EXPECT_FALSE(analytics_.IsAnalyticsInitialized());
  analytics_.Init();
  EXPECT_TRUE(analytics_.IsAnalyticsInitialized());
  analytics_.LogEvent("Level_Failed", {});
  EXPECT_EQ(log_.str().find("Level_Started"), std::string::npos) << log_.str();
  EXPECT_NE(log_.str().find("analytics event Level_Failed"), std::string::npos) << log_.str();
}

TEST_F(FirebaseServiceTest, EventIsWrittenByNameAloneOrWithItsParameters) {
  analytics_.Init();
  analytics_.LogEvent("Session_Time_over_1min", {});
  analytics_.LogEvent("game_rate", {Parameter{"score", 4}});
  const std::string log = log_.str();
  EXPECT_NE(log.find("analytics event Session_Time_over_1min\n"), std::string::npos) << log;
  EXPECT_NE(log.find("analytics event game_rate (score=4)"), std::string::npos) << log;
}

}  // namespace
