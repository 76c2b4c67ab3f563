#include "game/services/FirebaseRemoteConfigHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/GameRoot.h"
#include "game/services/TaskService.h"

namespace Tarnwick::Services {
namespace {

std::string ToText(const RemoteValue& value) {
  struct Visitor {
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(std::int64_t v) const { return fmt::format("{}", v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }  // shortest round-trip text
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

// Whole text as a number, or 0: the service's reading of text that is not a number.
double ParseDouble(const std::string& text) {
  double value = 0.0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return 0.0;
  return value;
}

template <typename Int>
Int TruncateToward0(double value) {
  const double t = std::trunc(value);
  if (t <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (t >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(t);
}

}  // namespace

void FirebaseRemoteConfigHandler::injectProperties(eng::inject::InjectionBinder& binder) {
  TaskService = binder.get<Services::TaskService>();
}

void FirebaseRemoteConfigHandler::Initialize(RemoteDefaults defaults, std::function<void()> onInitializeSuccess,
                                             std::function<void()> /*onInitializeFail*/) {
  // With no SDK there are no dependencies to resolve, so the failure path cannot be taken.
  for (const auto& [key, value] : defaults) _values[key] = ToText(value);
  eng::log::info("remote configuration: no back end to fetch from; the {} built-in defaults stay active",
                 defaults.size());

  GameRoot* host = GameRoot::Instance;
  if (!TaskService || !host) {
    eng::log::warn("remote configuration: no main-thread host for the completion; it runs at once");
    Complete(std::move(onInitializeSuccess));
    return;
  }
  std::weak_ptr<const char> alive = _alive;
  TaskService->Add(host, 0.0f, [this, alive, success = std::move(onInitializeSuccess)]() mutable {
    if (!alive.expired()) Complete(std::move(success));
  });
}

void FirebaseRemoteConfigHandler::Complete(std::function<void()> onInitializeSuccess) {
  // A failed fetch activates nothing new and still counts as done.
  _isInitialized = true;
  if (onInitializeSuccess) onInitializeSuccess();
}

std::string FirebaseRemoteConfigHandler::GetAsString(const std::string& name) const {
  auto it = _values.find(name);
  return it == _values.end() ? std::string() : it->second;
}

bool FirebaseRemoteConfigHandler::GetAsBool(const std::string& name) const {
  std::string text = GetAsString(name);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on";
}

double FirebaseRemoteConfigHandler::GetAsDouble(const std::string& name) const {
  return ParseDouble(GetAsString(name));
}

int FirebaseRemoteConfigHandler::GetAsInt(const std::string& name) const {
  return TruncateToward0<int>(GetAsDouble(name));
}

std::int64_t FirebaseRemoteConfigHandler::GetAsLong(const std::string& name) const {
  const std::string text = GetAsString(name);
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && ptr == text.data() + text.size()) return value;  // exact for every 64-bit whole number
  return TruncateToward0<std::int64_t>(ParseDouble(text));
}

float FirebaseRemoteConfigHandler::GetAsFloat(const std::string& name) const {
  const double value = GetAsDouble(name);
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value > kMax) return std::numeric_limits<float>::infinity();
  if (value < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace Tarnwick::Services
