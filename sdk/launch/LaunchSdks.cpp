/*
 * Keeps SDK state in plain members; init() stores the hide handler that coverApp() later calls
 * with the flag inverted, covered becoming "not shown".
 */
#include "sdk/launch/LaunchSdks.h"

namespace sdk {

void SocialSdk::init(InitComplete onInitComplete, HideHandler onHideUnity) {
  ++initRequests_;
  onHide_ = std::move(onHideUnity);
  initialized_ = !failInit_;
  // Called last, so the callback already sees the new isInitialized() value.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::coverApp(bool covered) {
  if (onHide_) onHide_(!covered);
}

void AttributionSdk::start(const AttributionConfig& config) {
  config_ = config;
  started_ = true;
}

}  // namespace sdk
