#include "game/services/FirebaseRemoteConfigHandler.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/GameRoot.h"
#include "game/services/ServiceBackends.h"
#include "game/services/ServicePump.h"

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

template <typename Int>
Int TruncateToward0(double value) {
  const double t = std::trunc(value);
  if (t <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (t >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(t);
}

}  // namespace

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler()
    : _ownQueue(std::make_shared<sdk::MainThreadQueue>()), _mainThread(_ownQueue) {}

void FirebaseRemoteConfigHandler::UseBackend(std::shared_ptr<sdk::RemoteConfig> backend,
                                             std::shared_ptr<sdk::MainThreadQueue> mainThread) {
  _backend = std::move(backend);
  if (!mainThread) return;
  _ownQueue = std::move(mainThread);
  _mainThread = _ownQueue;
  _queueGiven = true;
}

void FirebaseRemoteConfigHandler::EnsureBackend() {
  if (!_backend) _backend = RemoteConfigBackend(GameRoot::Instance);
  if (ServicePump* pump = ServicePump::On(GameRoot::Instance); pump && !_queueGiven) {
    _mainThread = pump->MainThread();
    _ownQueue.reset();
  }
}

FirebaseRemoteConfigHandler::Poster FirebaseRemoteConfigHandler::MainThreadPoster() const {
  // Made on the main thread, so the worker that calls it never touches this handler's members.
  std::weak_ptr<const char> alive = _alive;
  std::weak_ptr<sdk::MainThreadQueue> weakQueue = _mainThread;
  return [alive, weakQueue](std::function<void()> job) {
    // A queue that has gone belongs to a scene that has ended: nothing is left to hear the outcome.
    if (auto queue = weakQueue.lock())
      queue->post([alive, job = std::move(job)] {
        if (!alive.expired()) job();
      });
  };
}

void FirebaseRemoteConfigHandler::Initialize(RemoteDefaults defaults, std::function<void()> onInitializeSuccess,
                                             std::function<void()> onInitializeFail) {
  EnsureBackend();
  auto attempt = std::make_shared<Attempt>();
  attempt->defaults = std::move(defaults);
  attempt->onInitializeSuccess = std::move(onInitializeSuccess);
  attempt->onInitializeFail = std::move(onInitializeFail);
  attempt->lastStatus = _backend->checkDependencies();
  if (attempt->lastStatus == sdk::DependencyStatus::Available) {
    AttemptToInializeRemoteConfig(std::move(attempt->defaults), std::move(attempt->onInitializeSuccess));
    return;
  }
  _backend->fixDependencies().continueWith([this, attempt, post = MainThreadPoster()](const sdk::Done&) {
    post([this, attempt] { AfterRepair(attempt); });
  });
}

void FirebaseRemoteConfigHandler::AfterRepair(std::shared_ptr<Attempt> attempt) {
  attempt->lastStatus = _backend->checkDependencies();
  if (attempt->lastStatus == sdk::DependencyStatus::Available) {
    AttemptToInializeRemoteConfig(std::move(attempt->defaults), std::move(attempt->onInitializeSuccess));
    return;
  }
  _isInitialized = false;
  if (attempt->onInitializeFail) attempt->onInitializeFail();
  eng::log::warn("{}", kDependencyWarning);
}

void FirebaseRemoteConfigHandler::AttemptToInializeRemoteConfig(RemoteDefaults defaults,
                                                                std::function<void()> onInitializeSuccess) {
  if (!_backend) EnsureBackend();
  sdk::Task<sdk::FetchResult> fetch = InitializeRemoteConfig(defaults);
  auto result = std::make_shared<sdk::FetchResult>();
  fetch.continueWith([result](const sdk::FetchResult& r) { *result = r; });
  // Completed, failed or cancelled alike: the stage goes on.
  sdk::whenAll(std::vector{fetch})
      .continueWith([this, result, post = MainThreadPoster(), success = std::move(onInitializeSuccess)](
                        const sdk::Done&) { post([this, result, success] { AfterFetch(*result, success); }); });
}

sdk::Task<sdk::FetchResult> FirebaseRemoteConfigHandler::InitializeRemoteConfig(const RemoteDefaults& defaults) {
  std::map<std::string, std::string> texts;
  for (const auto& [key, value] : defaults) texts[key] = ToText(value);
  _backend->setDefaults(std::move(texts));
  return _backend->fetch(0.0);
}

void FirebaseRemoteConfigHandler::AfterFetch(const sdk::FetchResult& result,
                                             std::function<void()> onInitializeSuccess) {
  if (result.status == sdk::FetchResult::Status::Failure)
    eng::log::info("remote configuration: fetch failed ({}); the active values stay", result.error);
  if (_backend->activate()) {
    eng::log::info("remote configuration: fetched values activated");
    if (auto error = _backend->lastStorageError(); !error.empty())
      eng::log::warn("remote configuration: could not keep the activated values for the next start ({})", error);
  }
  _isInitialized = true;
  if (onInitializeSuccess) onInitializeSuccess();
}

sdk::ConfigValue FirebaseRemoteConfigHandler::Value(const std::string& name) const {
  // Before Initialize there is no service yet: it holds no key.
  return _backend ? _backend->getValue(name) : sdk::ConfigValue{};
}

std::string FirebaseRemoteConfigHandler::GetAsString(const std::string& name) const { return Value(name).asString(); }

bool FirebaseRemoteConfigHandler::GetAsBool(const std::string& name) const { return Value(name).asBool(); }

double FirebaseRemoteConfigHandler::GetAsDouble(const std::string& name) const { return Value(name).asDouble(); }

int FirebaseRemoteConfigHandler::GetAsInt(const std::string& name) const {
  return TruncateToward0<int>(GetAsDouble(name));
}

std::int64_t FirebaseRemoteConfigHandler::GetAsLong(const std::string& name) const { return Value(name).asLong(); }

float FirebaseRemoteConfigHandler::GetAsFloat(const std::string& name) const {
  const double value = GetAsDouble(name);
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value > kMax) return std::numeric_limits<float>::infinity();
  if (value < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace Tarnwick::Services
