// The scene objects of the services: the launch-time SDK components (social, attribution, crash
// reporter), the listener that schedules the reminders when the game goes to the background, and the
// rate-prompt set-up with the scene's values.
#pragma once

namespace eng {
class Scene;
}

class RatePromptSettings;

namespace Tarnwick::Services::LocalPush {
class ApplicationPauseListener;
}

namespace Tarnwick::Scenes {

struct ServicesRig {
  Services::LocalPush::ApplicationPauseListener& pauseListener;
  RatePromptSettings& ratePrompt;
};

ServicesRig BuildServicesRig(eng::Scene& scene);

}  // namespace Tarnwick::Scenes
