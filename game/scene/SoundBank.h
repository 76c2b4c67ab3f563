// The game's sound effects, synthesized at start-up so the game ships no
// recorded audio: short cuts, a thud, the blender's whirr, chimes and coins.
#pragma once

#include "engine/audio/AudioClip.h"

namespace Tarnwick::Scenes {

struct SoundBank {
  eng::AudioClip cut, kill, blender, frenzy, delicious, claimPanel, cash, buy;

  static SoundBank Synthesize(int sampleRate = 22050);
};

}  // namespace Tarnwick::Scenes
