// The seam between the advertising service and an ad network: the SDK calls the service makes, and the
// sink through which the network reports back. Networks deliver every event on the main thread, inside a frame.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tarnwick::Services {

// The eight events the advertising service listens to. Unit ids name the ad unit the event is about.
class AdNetworkEvents {
 public:
  virtual ~AdNetworkEvents() = default;

  virtual void OnSdkInitializedEvent(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoLoadedEvent(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                                  float amount) = 0;
  virtual void OnRewardedVideoClosedEvent(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& error) = 0;
  virtual void OnInterstitialLoadedEvent(const std::string& adUnitId) = 0;
  virtual void OnInterstitialShownEvent(const std::string& adUnitId) = 0;
  // A banner has loaded; `height` is its height on screen.
  virtual void OnAdLoadedEvent(const std::string& adUnitId, float height) = 0;
};

// The SDK's own numbering; higher is quieter.
enum class AdLogLevel { Debug = 20, Info = 30, None = 70 };

// A network the SDK mediates, with the settings it is initialised with (its "sdk_key", for instance).
struct MediatedNetwork {
  std::string name;
  std::map<std::string, std::string> networkConfiguration;
};

struct AdSdkConfiguration {
  // The ad unit the SDK initialises with.
  std::string adUnitId;
  std::vector<MediatedNetwork> mediatedNetworks;
  bool allowLegitimateInterest = false;
  AdLogLevel logLevel = AdLogLevel::None;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The SDK's value for "no location known", for both latitude and longitude.
inline constexpr double kNoAdLocation = 99999.0;

struct RewardedVideoRequest {
  std::vector<std::map<std::string, std::string>> mediationSettings;
  std::string keywords;
  std::string userDataKeywords;
  std::string customerId;
  double latitude = kNoAdLocation;
  double longitude = kNoAdLocation;
};

// One ad network for the whole run. The front end owns it and hands it to the game through the runtime;
// the advertising service subscribes when it starts. Main thread only.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Where events go from now on; null drops them. A later subscriber replaces an earlier one.
  void Subscribe(AdNetworkEvents* events) { _events = events; }
  AdNetworkEvents* Events() const { return _events; }

  // Nothing else is reported until the SDK reports itself initialised.
  virtual void InitializeSdk(const AdSdkConfiguration& configuration) = 0;
  virtual void LoadPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& adUnitId, bool show) = 0;
  virtual void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
  virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;
  virtual void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& request) = 0;
  virtual void ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& customData) = 0;

  // One frame of real time has passed. The game never reads a clock, so a network that reports later than
  // the call that caused it counts its time here.
  virtual void Tick(float /*realSeconds*/) {}

 private:
  AdNetworkEvents* _events = nullptr;
};

}  // namespace Tarnwick::Services
