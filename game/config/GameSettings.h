// Build settings: identifiers and addresses that differ per build and are
// never constants of the code nor written to the log.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/services/ads/HouseAdSettings.h"

namespace Tarnwick::Config {

struct GameSettings {
  // The code-module name the save file's library record carries; writer and reader must agree.
  std::string saveLibraryName;
  std::string privacyPolicyUrl;
  std::string storeBundleId;
  std::string attributionAppToken;
  std::string pushAppId;
  std::string mediatedNetworkSdkKey;
  // Where the remote configuration is fetched from and where analytics batches are posted; empty: none.
  std::string remoteConfigUrl;
  std::string analyticsUrl;
  // The store's details page is this followed by the escaped bundle id.
  std::string storePagePrefix;
  // The build's version: the rate prompt starts its statistics afresh when it changes.
  std::string applicationVersion;
  // The units this build carries of its own, for a format the advertising configuration lists none of.
  std::string builtInBanner, builtInInterstitial, builtInRewarded;
  std::vector<std::string> androidBanners, iosBanners;
  std::vector<std::string> androidInterstitials, iosInterstitials;
  std::vector<std::string> androidRewardeds, iosRewardeds;
  // The game's own ad network.
  Services::HouseAdSettings houseAds;

  // Reads `contentDir`/settings.json; throws eng::content::ContentError naming the field at fault.
  static GameSettings Load(const std::filesystem::path& contentDir);
};

}  // namespace Tarnwick::Config
