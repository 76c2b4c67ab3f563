/*
 * Puts the audio controller and the audio source on one scene object and points the controller at
 * that source before returning it.
 */
#include "game/scene/AudioRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/gameplay/AudioController.h"

namespace Tarnwick::Scenes {

AudioRig BuildAudioRig(eng::Scene& scene) {
  auto& audioObj = scene.createObject("Audio");
  auto& audio = audioObj.addBehaviour<Views::AudioController>();
  audio.source = &audioObj.addBehaviour<eng::AudioSource>();
  return {audio};
}

}  // namespace Tarnwick::Scenes
