#include "game/config/GameSettings.h"

#include "engine/content/ContentFile.h"

namespace Tarnwick::Config {

namespace {

std::string adUnit(const eng::content::Document& doc, const nlohmann::json& value, const std::string& at) {
  if (!value.is_string()) doc.fail(at, "must be a string");
  const auto unit = value.get<std::string>();
  // Ad unit identifiers are 32 lowercase hexadecimal characters; a mistyped one would never fill.
  const bool wellFormed = unit.size() == 32 && unit.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!wellFormed) doc.fail(at, "must be 32 lowercase hexadecimal characters");
  return unit;
}

std::vector<std::string> adUnits(const eng::content::Document& doc, const nlohmann::json& ads, const char* name) {
  std::vector<std::string> units;
  const auto& list = doc.array(ads, "adUnits", name);
  for (std::size_t i = 0; i < list.size(); ++i)
    units.push_back(
        adUnit(doc, list[i], eng::content::Document::index(eng::content::Document::join("adUnits", name), i)));
  return units;
}

// Empty, or an http(s):// address: anything else would only ever fail at run time.
std::string serviceAddress(const eng::content::Document& doc, const nlohmann::json& root, const char* name) {
  std::string address = doc.string(root, "", name);
  const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  if (!address.empty() && !web) doc.fail(name, "must be empty or an http:// or https:// address");
  return address;
}

// A number of the "houseAds" object within [low, high].
float houseAdNumber(const eng::content::Document& doc, const nlohmann::json& ads, const char* name, float low,
                    float high) {
  const float value = doc.number(ads, "houseAds", name);
  if (value < low || value > high)
    doc.fail(eng::content::Document::join("houseAds", name),
             "is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

Services::HouseAdSettings readHouseAds(const eng::content::Document& doc, const nlohmann::json& root) {
  const auto& ads = doc.object(root, "", "houseAds");
  Services::HouseAdSettings h;
  h.loadSeconds = houseAdNumber(doc, ads, "loadSeconds", 0.0f, 60.0f);
  h.bannerFillRate = houseAdNumber(doc, ads, "bannerFillRate", 0.0f, 1.0f);
  h.interstitialFillRate = houseAdNumber(doc, ads, "interstitialFillRate", 0.0f, 1.0f);
  h.videoFillRate = houseAdNumber(doc, ads, "videoFillRate", 0.0f, 1.0f);
  h.interstitialCloseSeconds = houseAdNumber(doc, ads, "interstitialCloseSeconds", 0.0f, 30.0f);
  // A video of no length would reward a player who never saw it.
  h.videoSeconds = houseAdNumber(doc, ads, "videoSeconds", 1.0f, 120.0f);
  return h;
}

}  // namespace

GameSettings GameSettings::Load(const std::filesystem::path& contentDir) {
  const auto doc = eng::content::Document::load(contentDir / "settings.json");
  const auto& root = doc.root();
  GameSettings s;
  s.saveLibraryName = doc.string(root, "", "saveLibraryName");
  if (s.saveLibraryName.empty()) doc.fail("saveLibraryName", "must not be empty");
  s.privacyPolicyUrl = doc.string(root, "", "privacyPolicyUrl");
  if (s.privacyPolicyUrl.rfind("https://", 0) != 0) doc.fail("privacyPolicyUrl", "must be an https:// address");
  s.storeBundleId = doc.string(root, "", "storeBundleId");
  s.attributionAppToken = doc.string(root, "", "attributionAppToken");
  s.pushAppId = doc.string(root, "", "pushAppId");
  s.mediatedNetworkSdkKey = doc.string(root, "", "mediatedNetworkSdkKey");
  s.remoteConfigUrl = serviceAddress(doc, root, "remoteConfigUrl");
  s.analyticsUrl = serviceAddress(doc, root, "analyticsUrl");
  s.storePagePrefix = doc.string(root, "", "storePagePrefix");
  if (s.storePagePrefix.find("://") == std::string::npos)
    doc.fail("storePagePrefix", "must be an address (scheme://...)");
  s.applicationVersion = doc.string(root, "", "applicationVersion");
  if (s.applicationVersion.empty()) doc.fail("applicationVersion", "must not be empty");
  const auto& ads = doc.object(root, "", "adUnits");
  auto builtIn = [&](const char* name) {
    return adUnit(doc, doc.member(ads, "adUnits", name), eng::content::Document::join("adUnits", name));
  };
  s.builtInBanner = builtIn("builtInBanner");
  s.builtInInterstitial = builtIn("builtInInterstitial");
  s.builtInRewarded = builtIn("builtInRewarded");
  s.androidBanners = adUnits(doc, ads, "androidBanners");
  s.iosBanners = adUnits(doc, ads, "iosBanners");
  s.androidInterstitials = adUnits(doc, ads, "androidInterstitials");
  s.iosInterstitials = adUnits(doc, ads, "iosInterstitials");
  s.androidRewardeds = adUnits(doc, ads, "androidRewardeds");
  s.iosRewardeds = adUnits(doc, ads, "iosRewardeds");
  s.houseAds = readHouseAds(doc, root);
  return s;
}

}  // namespace Tarnwick::Config
