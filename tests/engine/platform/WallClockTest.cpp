#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/WallClock.h"

namespace {

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(SystemWallClock, IsLocalWallTimeReadAsUtc) {
  // POSIX zone strings count west as positive: these are UTC+05:30, UTC-08:00 and UTC.
  struct Case {
    const char* zone;
    double offsetSeconds;
  };
  for (const Case& c : {Case{"XYZ-05:30", 5.5 * 3600}, Case{"XYZ+08", -8.0 * 3600}, Case{"UTC0", 0.0}}) {
    SCOPED_TRACE(c.zone);
    ScopedTimeZone zone(c.zone);
    const double before = static_cast<double>(std::time(nullptr));
    const double local = eng::SystemWallClock().localSecondsSinceEpoch();
    const double after = static_cast<double>(std::time(nullptr)) + 1.0;
    EXPECT_GE(local, before + c.offsetSeconds);
    EXPECT_LE(local, after + c.offsetSeconds);
  }
}

}  // namespace
