// Plays the game's one-shot sounds through a single source, silent while the
// player has switched sound off.
#pragma once

#include "engine/inject/View.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace Tarnwick::Views {

class AudioController : public eng::inject::View {
 public:
  eng::AudioSource* source = nullptr;

  void PlaySound(const eng::AudioClip& clip, float vol);
};

}  // namespace Tarnwick::Views
