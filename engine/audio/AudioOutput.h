// Where one-shot sounds go: the front end provides one (SDL on a device, the null output when
// headless) with runtime.provide<eng::AudioOutput>(&output), and AudioSource finds it there.
#pragma once

namespace eng {

class AudioClip;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts the clip over whatever is playing. `volume` is clamped to [0, 1]. An output that mixes
  // later keeps clip.sharedSamples(), never a reference to the clip itself.
  virtual void playOneShot(const AudioClip& clip, float volume) = 0;
  // Muted outputs drop new sounds (and silence the ones playing, where there are any).
  virtual void setMuted(bool muted) = 0;
  virtual bool muted() const = 0;

  // The volume an output should use for what it was asked: within [0, 1], and 0 for NaN.
  static float clampVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }
};

}  // namespace eng
