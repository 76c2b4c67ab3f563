// Configures the rate-prompt library once the scene has started: the store page of the game's bundle,
// the conditions for asking (sessions, delays, the cooldown after a showing, network), the localized
// texts of the library's own dialog and its optional window.
#pragma once

#include <memory>
#include <string>

#include "engine/inject/View.h"

namespace eng {
class SceneObject;
}

namespace Tarnwick::Services {
class TaskService;
}

class RatePromptSettings : public eng::inject::View {
 public:
  // How long after the scene's start the set-up runs, in scaled seconds.
  static constexpr float kSetUpDelay = 0.05f;

  // Injected.
  std::shared_ptr<Tarnwick::Services::TaskService> TaskService;

  // Scene values, with a new instance's.
  int minSessionCount = 0;
  int minCustomEventsCount = 0;
  float delayAfterInstallInHours = 0.0f;
  float delayAfterLaunchInHours = 0.0f;
  float postponeCooldownInHours = 22.0f;
  bool requireInternetConnection = true;
  std::string title = "Like the game?";
  std::string message = "Take a moment to rate us!";
  std::string rateButton = "Rate";
  std::string postponeButton = "Later";
  std::string rejectButton;
  std::string appStoreAppId;
  // Filled from the build settings when the scene leaves it empty.
  std::string playMarketAppBundleId;
  bool useIOSReview = false;
  eng::SceneObject* customUIWindow = nullptr;
  bool clearOnStart = false;
  bool logDebugMessages = true;

  void injectProperties(eng::inject::InjectionBinder& binder) override;
  void start() override;
  // The deferred set-up.
  void SetUp();

  // Hours to whole seconds, rounded up (22 hours give 79 200 seconds).
  static long long Seconds(float hours);
};
