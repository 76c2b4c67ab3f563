// Mixes one-shot sounds into interleaved float frames at the device's rate: each voice is resampled
// linearly from its clip's rate, scaled by its volume, summed with the others and kept within [-1, 1]
// by a soft limiter.
// Not thread-safe by itself: the audio backend holds its device lock around every call.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class VoiceMixer {
 public:
  // `maxVoices` sounds at once; one more stops the oldest.
  VoiceMixer(int outputRate, int channels, std::size_t maxVoices = 32);

  int outputRate() const { return outputRate_; }
  int channels() const { return channels_; }

  // Starts `samples` (mono, at `sampleRate`) from the beginning at `volume` (clamped to [0, 1]).
  void start(std::shared_ptr<const std::vector<float>> samples, int sampleRate, float volume);
  void stopAll();
  // Writes `frames` frames (frames * channels floats) over whatever `out` held.
  void mix(float* out, std::size_t frames);
  std::size_t activeVoices() const { return voices_.size(); }
  // The limiter on the summed mix: unchanged up to 0.75, then bending smoothly to stay under 1.
  static float limit(float sample);

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0.0;  // in clip samples
    double step = 1.0;      // clip samples per output frame
    float volume = 1.0f;
  };

  void retire(Voice& voice);

  int outputRate_;
  int channels_;
  std::size_t maxVoices_;
  std::vector<Voice> voices_;
  // Finished clips wait here so the audio thread never frees their memory; start() lets them go.
  std::vector<std::shared_ptr<const std::vector<float>>> retired_;
};

}  // namespace eng
