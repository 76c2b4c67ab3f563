// Starts the social SDK when its scene object wakes and reports app activations to it; while one of the
// SDK's screens covers the game, the game's time stands still.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "sdk/launch/LaunchSdks.h"

class FacebookInit : public eng::Behaviour {
 public:
  void awake() override;

  void InitCallback();
  void OnHideUnity(bool isGameShown);

 private:
  // The front end's SDK, else one of this component's own.
  sdk::SocialSdk& Sdk();

  sdk::SocialSdk* _provided = nullptr;
  std::unique_ptr<sdk::SocialSdk> _own;
};
