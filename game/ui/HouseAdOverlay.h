// The house ads on screen: the banner strip at the bottom of the safe area and, over everything, the
// full-screen interstitial or rewarded video with its countdown and close button. While a full-screen ad
// is up the game's time and sound stand still.
#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {
class Image;
class LocalizedText;
}  // namespace eng::ui

namespace Tarnwick::Services {
class HouseAdNetwork;
struct HouseCreative;
}  // namespace Tarnwick::Services

namespace Tarnwick::Views {

// Reads the house network each frame (real time: the ad plays whatever the game's time scale) and shows
// what it has on screen. With any other network it shows nothing.
class HouseAdOverlay : public eng::Behaviour {
 public:
  eng::SceneObject* banner = nullptr;
  eng::ui::Image* bannerPicture = nullptr;
  eng::ui::LocalizedText* bannerHeadline = nullptr;
  eng::SceneObject* screen = nullptr;
  eng::ui::Image* picture = nullptr;
  eng::ui::LocalizedText* headline = nullptr;
  eng::ui::LocalizedText* countdown = nullptr;
  eng::SceneObject* closeButton = nullptr;

  // The network this overlay draws; found in the runtime when the overlay starts.
  Services::HouseAdNetwork* Network() const { return network_; }
  // The player's close button.
  void CloseClicked();

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void Show(bool fullScreen);
  void Pause(bool pause);
  void Present(const Services::HouseCreative& creative, eng::ui::Image& image, eng::ui::LocalizedText& text);

  Services::HouseAdNetwork* network_ = nullptr;
  bool paused_ = false;
  float pausedTimeScale_ = 1.0f;
  bool wasMuted_ = false;
};

}  // namespace Tarnwick::Views
