#include "engine/platform/WallClock.h"

#include <time.h>

namespace eng {

double SystemWallClock::localSecondsSinceEpoch() const {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  // localtime_r does not promise to re-read TZ, so ask for it: the player may have travelled.
  ::tzset();
  if (::localtime_r(&now.tv_sec, &local) == nullptr) return static_cast<double>(now.tv_sec);
  return static_cast<double>(now.tv_sec + local.tm_gmtoff) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace eng
