#include "game/ui/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/HouseAdNetwork.h"

namespace Tarnwick::Views {

using Services::HouseAdFormat;
using Services::HouseCreative;

void HouseAdOverlay::start() {
  network_ = dynamic_cast<Services::HouseAdNetwork*>(runtime().service<Services::AdNetwork>());
  update();
}

void HouseAdOverlay::CloseClicked() {
  if (network_) network_->Close();
  update();
}

void HouseAdOverlay::Present(const HouseCreative& creative, eng::ui::Image& image, eng::ui::LocalizedText& text) {
  image.setSprite(creative.sprite);
  if (creative.kind == HouseCreative::Kind::Skin) {
    text.setPhraseKey("AdSkinHeadline");
    text.setArgument(0, creative.name);
  } else {
    text.setPhraseKey("AdCafeHeadline");
    text.setArgument(0, std::to_string(creative.bonusPercent));
  }
}

void HouseAdOverlay::update() {
  const Services::HouseAdShowing* showing = network_ ? network_->Showing() : nullptr;
  const HouseCreative* strip = network_ ? network_->Banner() : nullptr;
  if (banner) banner->setActive(strip != nullptr && showing == nullptr);
  if (strip && bannerPicture && bannerHeadline) Present(*strip, *bannerPicture, *bannerHeadline);
  Show(showing != nullptr);
  Pause(showing != nullptr);
  if (!showing) return;
  if (picture && headline) Present(showing->creative, *picture, *headline);
  const int left = static_cast<int>(std::ceil(std::fmax(0.0f, showing->length - showing->elapsed)));
  if (countdown) {
    if (showing->format == HouseAdFormat::RewardedVideo) {
      countdown->setPhraseKey(showing->rewarded ? "AdRewardEarned" : "AdRewardIn");
    } else {
      countdown->setPhraseKey(network_->CanClose() ? "AdFindInShop" : "AdCloseIn");
    }
    countdown->setArgument(0, std::to_string(left));
  }
  if (closeButton) closeButton->setActive(network_->CanClose());
}

void HouseAdOverlay::Show(bool fullScreen) {
  if (screen && screen->activeSelf() != fullScreen) screen->setActive(fullScreen);
}

// Only the overlay's own pause is undone: a time scale someone else set meanwhile is theirs to keep.
void HouseAdOverlay::Pause(bool pause) {
  if (pause == paused_) return;
  paused_ = pause;
  eng::Time& time = runtime().time();
  eng::AudioOutput* audio = runtime().service<eng::AudioOutput>();
  if (pause) {
    pausedTimeScale_ = time.timeScale();
    time.setTimeScale(0.0f);
    if (audio) {
      wasMuted_ = audio->muted();
      audio->setMuted(true);
    }
    return;
  }
  if (time.timeScale() == 0.0f) time.setTimeScale(pausedTimeScale_);
  if (audio) audio->setMuted(wasMuted_);
}

void HouseAdOverlay::onDisable() { Pause(false); }

}  // namespace Tarnwick::Views
