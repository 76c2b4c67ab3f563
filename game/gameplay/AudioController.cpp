#include "game/gameplay/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "game/game_flow/GameController.h"

namespace Tarnwick::Views {

void AudioController::PlaySound(const eng::AudioClip& clip, float vol) {
  if (!GameController::Instance->soundOn || !source) return;
  source->playOneShot(clip, vol);
}

}  // namespace Tarnwick::Views
