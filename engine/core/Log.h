// The engine's log: one spdlog logger shared by the engine and the game.
// Front ends decide where it goes (standard error for headless runs).
#pragma once

#include <spdlog/spdlog.h>

namespace eng::log {

// The logger everybody writes to; created on first use, writing to stderr.
spdlog::logger& logger();

// Replaces the sinks, e.g. to silence the log in benchmarks or capture it in tests.
void setLogger(std::shared_ptr<spdlog::logger> replacement);

template <typename... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().error(fmt, std::forward<Args>(args)...);
}

}  // namespace eng::log
