// What the build knows of the network the advertising SDK mediates. Its SDK key, like the ad unit
// identifiers, is a build setting in content/settings.json; never log it.
#pragma once

#include <string_view>

namespace Tarnwick::Services::AdBuildSettings {

// The network the SDK mediates; its SDK key is the "mediatedNetworkSdkKey" of content/settings.json.
inline constexpr std::string_view kMediatedNetworkName = "MediatedNetwork";

// The mediated network's key is 86 letters, digits and hyphens.
constexpr bool IsMediatedNetworkSdkKey(std::string_view key) {
  if (key.size() != 86) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  return true;
}

}  // namespace Tarnwick::Services::AdBuildSettings
