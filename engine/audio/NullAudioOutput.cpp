#include "engine/audio/NullAudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace eng {

void NullAudioOutput::playOneShot(const AudioClip& clip, float volume) {
  if (muted_) return;
  played_.push_back({clip.name(), clampVolume(volume)});
}

int NullAudioOutput::countOf(const std::string& clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip == clip; }));
}

}  // namespace eng
