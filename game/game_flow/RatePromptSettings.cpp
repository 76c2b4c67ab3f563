#include "game/game_flow/RatePromptSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "game/config/GameSettings.h"
#include "game/core/GameRoot.h"
#include "game/services/ServiceBackends.h"
#include "game/services/TaskService.h"
#include "sdk/rate/RatePrompt.h"

namespace {

std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

void RatePromptSettings::injectProperties(eng::inject::InjectionBinder& binder) {
  TaskService = binder.get<Tarnwick::Services::TaskService>();
}

void RatePromptSettings::start() {
  View::start();
  if (!TaskService) {
    eng::log::error("rate prompt: no task scheduler; the library is not set up and the game never asks for a rating");
    return;
  }
  TaskService->Add(this, kSetUpDelay, [this] { SetUp(); });
}

long long RatePromptSettings::Seconds(float hours) {
  return static_cast<long long>(std::ceil(static_cast<double>(hours) * 3600.0));
}

void RatePromptSettings::SetUp() {
  const auto* settings = runtime().service<const Tarnwick::Config::GameSettings>();
  const std::string bundleId =
      !playMarketAppBundleId.empty() ? playMarketAppBundleId : (settings ? settings->storeBundleId : std::string());
  const std::string prefix = settings ? settings->storePagePrefix : std::string();
  const std::string storePage =
      bundleId.empty() || prefix.empty() ? std::string() : sdk::RatePrompt::storePageAddress(prefix, bundleId);

  auto prompt = Tarnwick::Services::RatePromptBackend(Tarnwick::GameRoot::Instance);
  prompt->setDebugLog(false);

  sdk::RateConditions conditions;
  conditions.requireInternetConnection = requireInternetConnection;
  conditions.minSessionCount = minSessionCount;
  conditions.minCustomEventsCount = minCustomEventsCount;
  conditions.delayAfterInstallSeconds = Seconds(delayAfterInstallInHours);
  conditions.delayAfterLaunchSeconds = Seconds(delayAfterLaunchInHours);
  conditions.postponeCooldownSeconds = Seconds(postponeCooldownInHours);

  const auto* phrases = runtime().service<eng::loc::Localization>();
  auto phrase = [phrases](const char* key) { return phrases ? Trim(phrases->translate(key)) : std::string(key); };
  sdk::RateTexts texts{phrase("LikeTheGame"), phrase("RateQuindle"), phrase("RateButton"), phrase("NotNow"),
                       std::nullopt};
  if (!rejectButton.empty()) texts.rejectButton = Trim(rejectButton);

  if (customUIWindow) customUIWindow->setActive(false);
  prompt->setUp(storePage, conditions, texts, sdk::RateSettings{useIOSReview}, customUIWindow != nullptr);
}
