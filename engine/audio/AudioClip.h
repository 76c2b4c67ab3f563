// A sound to play: a name, mono samples in [-1, 1] and their rate. The samples sit behind a
// shared pointer so a clip is cheap to copy and a mixer can keep them alive while it plays.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class AudioClip {
 public:
  AudioClip() = default;
  // A rate that is not positive is logged and replaced by 44100 so the clip still has a length.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return *samples_; }
  const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t sampleCount() const { return samples_->size(); }
  float duration() const { return static_cast<float>(samples_->size()) / static_cast<float>(sampleRate_); }

 private:
  std::string name_;
  std::shared_ptr<const std::vector<float>> samples_ = std::make_shared<const std::vector<float>>();
  int sampleRate_ = 44100;
};

}  // namespace eng
