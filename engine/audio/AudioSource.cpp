#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"

namespace eng {

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
  if (mute_ || !isActiveAndEnabled()) return;
  AudioOutput* output = runtime().service<AudioOutput>();
  if (!output) return;
  output->playOneShot(clip, AudioOutput::clampVolume(volume_ * AudioOutput::clampVolume(volumeScale)));
}

void AudioSource::setVolume(float volume) { volume_ = AudioOutput::clampVolume(volume); }

}  // namespace eng
