#include "app/desktop/PeakMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace app {

std::optional<long> peakResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream in(line.substr(6));
    long kib = 0;
    if (in >> kib) return kib;
  }
  return std::nullopt;
}

}  // namespace app
