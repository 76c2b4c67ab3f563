// One-shot sounds on the machine's audio device through SDL: clips are mixed on SDL's audio thread
// by a VoiceMixer that the device lock guards. open() gives null where there is no device worth
// using, and the front end falls back to the null output.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceMixer.h"

namespace eng {

class SdlAudioOutput final : public AudioOutput {
 public:
  // Opens the default output device (float samples, 48 kHz stereo or what the device prefers).
  // Null, with the reason logged, when audio cannot start or the driver is SDL's silent "dummy".
  static std::unique_ptr<SdlAudioOutput> open();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void playOneShot(const AudioClip& clip, float volume) override;
  void setMuted(bool muted) override;
  bool muted() const override { return muted_.load(); }

  int sampleRate() const { return mixer_->outputRate(); }
  int channels() const { return mixer_->channels(); }

 private:
  SdlAudioOutput() = default;
  static void fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  std::optional<VoiceMixer> mixer_;  // made once the device says what it plays
  std::atomic<bool> muted_{false};
};

}  // namespace eng
