// One-shot sounds through OpenAL where the platform has no audio callback (the web page, whose
// OpenAL rides on Web Audio): the front end calls pump() once a frame, and the mixed sound goes out
// in a short queue of buffers on one streaming source. Everything runs on the thread that pumps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceMixer.h"

namespace eng {

class OpenAlAudioOutput final : public AudioOutput {
 public:
  // Null, with the reason logged, when there is no device; the front end then uses the null output.
  static std::unique_ptr<OpenAlAudioOutput> open();
  ~OpenAlAudioOutput() override;
  OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
  OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

  void playOneShot(const AudioClip& clip, float volume) override;
  void setMuted(bool muted) override;
  bool muted() const override { return muted_; }

  // Refills the buffers that have played; keeps the source playing.
  void pump();

 private:
  static constexpr int kRate = 48000;
  static constexpr int kBufferFrames = 1024;  // about 21 ms; a frame at 60 Hz is 17 ms
  static constexpr int kBuffers = 4;

  OpenAlAudioOutput() = default;
  void fill(unsigned buffer);

  void* device_ = nullptr;
  void* context_ = nullptr;
  unsigned source_ = 0;
  std::array<unsigned, kBuffers> buffers_{};
  std::optional<VoiceMixer> mixer_;
  std::vector<float> mixed_;
  std::vector<std::int16_t> samples_;
  bool muted_ = false;
};

}  // namespace eng
