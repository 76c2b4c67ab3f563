// Starts the attribution SDK when its scene object starts, with the build's application token, in the
// production environment, logging at info level. The token is a build setting and is never logged.
#pragma once

#include <memory>
#include <string_view>

#include "engine/inject/View.h"
#include "sdk/launch/LaunchSdks.h"

class AdjustInit : public eng::inject::View {
 public:
  static constexpr int kLogLevelInfo = 3;

  void start() override;

  // 12 lowercase letters and digits.
  static bool IsAppToken(std::string_view token);
  // The front end's SDK, else this component's own.
  sdk::AttributionSdk& Sdk();

 private:
  sdk::AttributionSdk* _provided = nullptr;
  std::unique_ptr<sdk::AttributionSdk> _own;
};

// The crash reporter's own scene component: the reporter starts when it wakes; the game adds nothing.
class FabricInit : public eng::Behaviour {
 public:
  void awake() override;
  sdk::CrashReporter& Reporter();

 private:
  sdk::CrashReporter* _provided = nullptr;
  std::unique_ptr<sdk::CrashReporter> _own;
};
