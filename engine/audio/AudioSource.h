// Plays sounds for its object through the runtime's audio output. Quiet, not failing, when the
// front end provided no output or the source is switched off.
#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  // The source's volume times `volumeScale`, clamped to [0, 1]. Nothing plays while the source is
  // disabled, its object inactive, or it is muted.
  void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);

  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool mute) { mute_ = mute; }

 private:
  float volume_ = 1.0f;
  bool mute_ = false;
};

}  // namespace eng
