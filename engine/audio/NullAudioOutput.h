// An audio output with no device: it writes down what would have been heard (clip name and
// volume, in order) so tests and headless runs can check the game's sounds.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace eng {

class NullAudioOutput final : public AudioOutput {
 public:
  struct Played {
    std::string clip;
    float volume;
  };

  void playOneShot(const AudioClip& clip, float volume) override;
  void setMuted(bool muted) override { muted_ = muted; }
  bool muted() const override { return muted_; }

  // Sounds played while muted are not here: nobody would have heard them.
  const std::vector<Played>& played() const { return played_; }
  int countOf(const std::string& clip) const;
  void clear() { played_.clear(); }

 private:
  std::vector<Played> played_;
  bool muted_ = false;
};

}  // namespace eng
