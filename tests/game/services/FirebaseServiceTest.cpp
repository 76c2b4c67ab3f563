// Analytics without a back end: events before Init are lost for good; after it they reach the log, in
// the name-only form or with their parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/services/firebase/FirebaseService.h"
#include "support/CapturedLog.h"

namespace {

using Tarnwick::Services::Firebase::FirebaseService;
using Tarnwick::Services::Firebase::Parameter;

class FirebaseServiceTest : public ::testing::Test {
 protected:
  FirebaseService analytics_;
  testsupport::CapturedLog log_;
};

TEST_F(FirebaseServiceTest, EventsBeforeInitAreDroppedAndNotSentLater) {
  analytics_.LogEvent("Level_Started", {});
  EXPECT_FALSE(analytics_.IsAnalyticsInitialized());
  analytics_.Init();
  EXPECT_TRUE(analytics_.IsAnalyticsInitialized());
  analytics_.LogEvent("Level_Failed", {});
  EXPECT_EQ(log_.text().find("Level_Started"), std::string::npos) << log_.text();
  EXPECT_NE(log_.text().find("analytics event Level_Failed"), std::string::npos) << log_.text();
}

TEST_F(FirebaseServiceTest, EventIsWrittenByNameAloneOrWithItsParameters) {
  analytics_.Init();
  analytics_.LogEvent("Session_Time_over_1min", {});
  analytics_.LogEvent("game_rate", {Parameter{"score", 4}});
  const std::string log = log_.text();
  EXPECT_NE(log.find("analytics event Session_Time_over_1min\n"), std::string::npos) << log;
  EXPECT_NE(log.find("analytics event game_rate (score=4)"), std::string::npos) << log;
}

}  // namespace
