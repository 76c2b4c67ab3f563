// The most memory the process has held at once (resident set high-water mark), for the exit log.
#pragma once

#include <optional>

namespace app {

// Kibibytes from /proc/self/status (VmHWM); nullopt where the system does not say.
std::optional<long> peakResidentKib();

}  // namespace app
