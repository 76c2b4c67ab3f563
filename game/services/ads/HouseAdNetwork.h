// The game's own ad network, the one it ships with: it fills banners, interstitials and rewarded videos with
// the game's own cross-promotion (its peeler skins and its cafés), and keeps what is on screen for the HUD to
// draw and the player (or the bot) to close.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/services/ads/AdNetwork.h"
#include "game/services/ads/DelayedReports.h"
#include "game/services/ads/HouseAdSettings.h"

namespace Tarnwick::Services {

// One thing the house ads promote.
struct HouseCreative {
  enum class Kind { Skin, Cafe };
  Kind kind = Kind::Skin;
  std::string name;      // the skin's name, or the café's thumbnail
  std::string sprite;    // its picture in the interface's sprites
  int bonusPercent = 0;  // a café's coin bonus
};

enum class HouseAdFormat { Banner, Interstitial, RewardedVideo };

// What a full-screen house ad shows, and how far it has got.
struct HouseAdShowing {
  HouseAdFormat format = HouseAdFormat::Interstitial;
  HouseCreative creative;
  float elapsed = 0.0f;   // real seconds since it was shown
  float length = 0.0f;    // the close button's delay (interstitial) or the video's length
  bool rewarded = false;  // a video watched to the end
};

// Counts time only through Tick, and draws from a random stream of its own (never the gameplay's), so a run
// with the same seed and the same answers to its ads is the same run. Events are reported from Tick, never
// from inside the call that caused them, and on the main thread.
class HouseAdNetwork : public AdNetwork {
 public:
  // An empty list of creatives fills nothing: there is nothing to promote.
  HouseAdNetwork(const HouseAdSettings& settings, std::vector<HouseCreative> creatives, std::uint64_t seed);

  void InitializeSdk(const AdSdkConfiguration& configuration) override;
  void LoadPluginsForAdUnits(const std::vector<std::string>& /*adUnitIds*/) override {}
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void ShowBanner(const std::string& adUnitId, bool show) override;
  void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords) override;
  void ShowInterstitialAd(const std::string& adUnitId) override;
  void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& request) override;
  void ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& customData) override;
  void Tick(float realSeconds) override;

  // The banner on screen, if the game asked for it and one has loaded.
  const HouseCreative* Banner() const { return _bannerShown && _banner ? &*_banner : nullptr; }
  // The full-screen ad on screen, if any. While it is up the game's time and sound stand still.
  const HouseAdShowing* Showing() const { return _showing ? &*_showing : nullptr; }
  // An interstitial may be closed once its delay has passed; a video at any time, but it rewards only when
  // watched to the end.
  bool CanClose() const;
  // The player's close: ends the full-screen ad once (a video reports its close from the next Tick). False
  // when there is nothing to close or its button is not up yet.
  bool Close();

  const HouseAdSettings& Settings() const { return _settings; }

 private:
  void After(double seconds, DelayedReports::Report report) { _reports.After(seconds, std::move(report)); }
  // A load that ends after the latency, filled or not by the fill rate.
  bool Fills(float rate);
  const HouseCreative& Draw();

  HouseAdSettings _settings;
  std::vector<HouseCreative> _creatives;
  eng::Random _random;
  DelayedReports _reports;

  bool _bannerCreated = false;
  bool _bannerShown = false;
  std::optional<HouseCreative> _banner;
  // Per format: asked for and not yet answered; loaded and not yet shown (with what it will show).
  bool _interstitialLoading = false, _videoLoading = false;
  std::optional<HouseCreative> _interstitial, _video;
  std::optional<HouseAdShowing> _showing;
  std::string _showingUnit;
};

// The salt that keeps the house ads' stream apart from the gameplay's, which starts from the same seed.
inline constexpr std::uint64_t kHouseAdStreamSalt = 0x6a09e667f3bcc909ULL;

}  // namespace Tarnwick::Services
