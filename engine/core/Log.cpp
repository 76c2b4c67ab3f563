#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace eng::log {
namespace {
std::shared_ptr<spdlog::logger>& slot() {
  static std::shared_ptr<spdlog::logger> current = [] {
    auto made = std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    made->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    made->set_level(spdlog::level::info);
    return made;
  }();
  return current;
}
}  // namespace

spdlog::logger& logger() { return *slot(); }

void setLogger(std::shared_ptr<spdlog::logger> replacement) {
  if (replacement) slot() = std::move(replacement);
}

}  // namespace eng::log
