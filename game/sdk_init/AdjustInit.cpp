#include "game/sdk_init/AdjustInit.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/GameSettings.h"

bool AdjustInit::IsAppToken(std::string_view token) {
  if (token.size() != 12) return false;
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

sdk::AttributionSdk& AdjustInit::Sdk() {
  if (!_provided) _provided = runtime().service<sdk::AttributionSdk>();
  if (_provided) return *_provided;
  if (!_own) _own = std::make_unique<sdk::AttributionSdk>();
  return *_own;
}

void AdjustInit::start() {
  View::start();
  const auto* settings = runtime().service<const Tarnwick::Config::GameSettings>();
  const std::string token = settings ? settings->attributionAppToken : std::string();
  if (token.empty()) {
    eng::log::info("attribution: no application token in the build settings; the attribution SDK is not started");
    return;
  }
  if (!IsAppToken(token)) {
    eng::log::warn(
        "attribution: the application token in the build settings is not 12 lowercase letters and "
        "digits; the attribution SDK is not started");
    return;
  }
  sdk::AttributionConfig config;
  config.appToken = token;
  config.environment = sdk::AttributionEnvironment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = kLogLevelInfo;
  Sdk().start(config);
}

sdk::CrashReporter& FabricInit::Reporter() {
  if (!_provided) _provided = runtime().service<sdk::CrashReporter>();
  if (_provided) return *_provided;
  if (!_own) _own = std::make_unique<sdk::CrashReporter>();
  return *_own;
}

void FabricInit::awake() { Reporter().start(); }
