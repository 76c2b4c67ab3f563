#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate) : name_(std::move(name)) {
  std::size_t repaired = 0;
  for (float& s : samples) {
    if (std::isfinite(s) && s >= -1.0f && s <= 1.0f) continue;
    s = std::isfinite(s) ? (s < 0.0f ? -1.0f : 1.0f) : 0.0f;
    ++repaired;
  }
  if (repaired > 0) log::warn("audio clip '{}': {} samples outside [-1, 1] were clipped", name_, repaired);
  samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
  if (sampleRate > 0) {
    sampleRate_ = sampleRate;
  } else {
    log::error("audio clip '{}' has sample rate {}; using 44100", name_, sampleRate);
  }
}

}  // namespace eng
