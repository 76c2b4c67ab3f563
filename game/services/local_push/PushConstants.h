// The identifiers of the two local reminders; at most one reminder of each is pending at a time.
#pragma once

namespace Tarnwick::Services::LocalPush {

struct PushConstants {
  static constexpr int THREE_HOURS = 1;
  static constexpr int ONE_DAY = 2;
};

}  // namespace Tarnwick::Services::LocalPush
