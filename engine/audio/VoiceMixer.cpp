#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"

namespace eng {

VoiceMixer::VoiceMixer(int outputRate, int channels, std::size_t maxVoices)
    : outputRate_(outputRate > 0 ? outputRate : 48000),
      channels_(channels > 0 ? channels : 1),
      maxVoices_(maxVoices > 0 ? maxVoices : 1) {
  voices_.reserve(maxVoices_);
  retired_.reserve(maxVoices_ * 2);
}

void VoiceMixer::start(std::shared_ptr<const std::vector<float>> samples, int sampleRate, float volume) {
  retired_.clear();
  volume = AudioOutput::clampVolume(volume);
  if (!samples || samples->empty() || sampleRate <= 0 || volume <= 0.0f) return;
  if (voices_.size() >= maxVoices_) {
    retire(voices_.front());
    voices_.erase(voices_.begin());
  }
  voices_.push_back({std::move(samples), 0.0, static_cast<double>(sampleRate) / outputRate_, volume});
}

void VoiceMixer::stopAll() {
  for (Voice& v : voices_) retire(v);
  voices_.clear();
}

void VoiceMixer::retire(Voice& voice) {
  if (retired_.size() < retired_.capacity())
    retired_.push_back(std::move(voice.samples));
  else
    voice.samples.reset();
}

void VoiceMixer::mix(float* out, std::size_t frames) {
  const auto channels = static_cast<std::size_t>(channels_);
  std::fill(out, out + frames * channels, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.samples;
    const std::size_t n = s.size();
    for (std::size_t f = 0; f < frames; ++f) {
      const auto index = static_cast<std::size_t>(v.position);
      if (index >= n) break;
      const float frac = static_cast<float>(v.position - static_cast<double>(index));
      const float next = index + 1 < n ? s[index + 1] : 0.0f;
      const float value = (s[index] + (next - s[index]) * frac) * v.volume;
      for (std::size_t c = 0; c < channels; ++c) out[f * channels + c] += value;
      v.position += v.step;
    }
  }
  auto finished = [](const Voice& v) { return static_cast<std::size_t>(v.position) >= v.samples->size(); };
  for (Voice& v : voices_)
    if (finished(v)) retire(v);
  std::erase_if(voices_, [](const Voice& v) { return !v.samples; });
  for (std::size_t i = 0; i < frames * channels; ++i) out[i] = limit(out[i]);
}

float VoiceMixer::limit(float sample) {
  // Quiet mixes pass untouched; a pile of cuts in a frenzy bends smoothly towards full scale
  // instead of clipping with a crackle.
  constexpr float kKnee = 0.75f;
  const float magnitude = std::abs(sample);
  if (!(magnitude > kKnee)) return std::isnan(sample) ? 0.0f : sample;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, sample);
}

}  // namespace eng
