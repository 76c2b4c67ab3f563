/*
 * Opens an SDL audio device whose callback pulls mixed sound from a shared mixer on SDL's own
 * thread. The other methods change that mixer only while holding the device lock, which keeps the
 * callback out. open() finishes the object before unpausing the device, and each of its failure
 * paths undoes the subsystem start itself.
 */
#include "engine/backends/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::info("audio: no sound ({}); sounds are dropped", SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    log::info("audio: the '{}' driver plays nothing; sounds are dropped", driver);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  // Format changes are not among those allowed below, so SDL converts if it must and fill() can
  // rely on floats.
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  // About 10 ms: a cut must be heard with the cut, not a frame later.
  wanted.samples = 512;
  wanted.callback = &SdlAudioOutput::fill;
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
  // The callback keeps this raw pointer. It stays valid when the unique_ptr is returned, since the
  // object itself does not move.
  wanted.userdata = output.get();
  SDL_AudioSpec got{};
  // A device opens paused: the mixer is in place before the callback first runs.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    log::info("audio: no output device ({}); sounds are dropped", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  output->device_ = device;
  // Uses the rate and channel count obtained, which may differ from those wanted.
  output->mixer_.emplace(got.freq, got.channels);
  log::info("audio: {} Hz, {} channel(s) through '{}'", got.freq, static_cast<int>(got.channels),
            driver ? driver : "?");
  SDL_PauseAudioDevice(device, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;  // open() gave up before the device was ours
  // Closing ends the callback before the mixer it uses is destroyed with the members.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fill(void* user, std::uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudioOutput*>(user);
  // From bytes to frames: 4096 bytes are 1024 floats, or 512 stereo frames.
  const std::size_t floats = static_cast<std::size_t>(bytes) / sizeof(float);
  self->mixer_->mix(reinterpret_cast<float*>(stream), floats / static_cast<std::size_t>(self->mixer_->channels()));
}

void SdlAudioOutput::playOneShot(const AudioClip& clip, float volume) {
  if (muted_.load()) return;
  // Without the lock the voice could be added while the callback is mixing.
  SDL_LockAudioDevice(device_);
  mixer_->start(clip.sharedSamples(), clip.sampleRate(), volume);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::setMuted(bool muted) {
  // The flag is set first, so new requests are already turned away while the running voices are
  // stopped.
  muted_.store(muted);
  if (!muted) return;
  SDL_LockAudioDevice(device_);
  mixer_->stopAll();
  SDL_UnlockAudioDevice(device_);
}

}  // namespace eng
