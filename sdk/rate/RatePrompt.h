// A rate-prompt library: it decides whether asking the player for a store rating is allowed now (sessions,
// delays after install and launch, a cooldown after the last showing, rated or refused, network), keeps
// its statistics in a file of its own, and hands the player to the store page. The app shows its own
// question; the library's own dialog is only configured. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class UrlOpener;
class WallClock;
}  // namespace eng

namespace sdk {

class NetworkProbe;

struct RateConditions {
  bool requireInternetConnection = true;
  int minSessionCount = 0;
  int minCustomEventsCount = 0;
  std::int64_t delayAfterInstallSeconds = 0;
  std::int64_t delayAfterLaunchSeconds = 0;
  std::int64_t postponeCooldownSeconds = 0;
};

struct RateTexts {
  std::string title, message, rateButton, postponeButton;
  std::optional<std::string> rejectButton;
};

struct RateSettings {
  bool useIosReview = false;
};

// Times are whole local seconds since 1970; 0 is "never".
struct RateStatistics {
  std::string appVersion;
  int sessions = 0;
  int customEvents = 0;
  std::int64_t installTime = 0;
  std::int64_t launchTime = 0;
  std::int64_t lastShownTime = 0;
  bool rated = false;
  bool refused = false;
};

class RatePrompt {
 public:
  static constexpr const char* kFileName = "rate_prompt.json";

  // Empty folder: in memory only. `appVersion` is the running build's; a different stored one starts the
  // statistics afresh.
  RatePrompt(std::filesystem::path folder, std::string appVersion, const eng::WallClock& clock, eng::UrlOpener& opener,
             const NetworkProbe& network);

  // `storePagePrefix` followed by the bundle id, percent-escaped: what the store page is opened with.
  static std::string storePageAddress(const std::string& storePagePrefix, const std::string& bundleId);

  void setDebugLog(bool enabled) { debugLog_ = enabled; }
  // One more session, the launch time now, the install time the first time; saved.
  void setUp(std::string storePage, RateConditions conditions, RateTexts texts, RateSettings settings,
             bool hasCustomWindow);
  bool isSetUp() const { return setUp_; }

  // True only when every condition holds, tested in the documented order.
  bool checkConditions() const;
  void recordShown();
  void recordRated();
  // Rated, saved, and the store page opened through the URL opener (never a shell).
  void openStorePage();
  void addCustomEvent();

  const RateStatistics& statistics() const { return stats_; }
  const RateTexts& texts() const { return texts_; }
  const RateConditions& conditions() const { return conditions_; }
  bool hasCustomWindow() const { return customWindow_; }

 private:
  std::int64_t now() const;
  void load();
  void save();
  void note(const char* failedCondition) const;

  std::filesystem::path folder_;
  std::string appVersion_;
  const eng::WallClock& clock_;
  eng::UrlOpener& opener_;
  const NetworkProbe& network_;
  RateStatistics stats_;
  RateConditions conditions_;
  RateTexts texts_;
  RateSettings settings_;
  std::string storePage_;
  bool setUp_ = false;
  bool customWindow_ = false;
  bool debugLog_ = true;
};

}  // namespace sdk
