// The audio controller and the source it plays the game's sounds through.
#pragma once

namespace eng {
class Scene;
}

namespace Tarnwick::Views {
class AudioController;
}

namespace Tarnwick::Scenes {

struct AudioRig {
  Views::AudioController& audio;
};

AudioRig BuildAudioRig(eng::Scene& scene);

}  // namespace Tarnwick::Scenes
