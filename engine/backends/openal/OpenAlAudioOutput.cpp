/*
 * Keeps one OpenAL source playing from a small ring of buffers that are filled with mixed sound.
 * open() fills and queues them all before starting the source; afterwards pump() takes back each
 * played buffer, has fill() mix the next stretch into it and queues it again. Playing a clip only
 * starts a voice in the mixer, so it is heard once a newly filled buffer reaches the front of the
 * queue.
 */
#include "engine/backends/openal/OpenAlAudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log::info("audio: no OpenAL device; sounds are dropped");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    log::info("audio: no OpenAL context; sounds are dropped");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // From here the destructor owns the clean-up, so the failure below can simply return null.
  std::unique_ptr<OpenAlAudioOutput> output(new OpenAlAudioOutput());
  output->device_ = device;
  output->context_ = context;
  alGenSources(1, &output->source_);
  alGenBuffers(kBuffers, output->buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    log::info("audio: OpenAL gave no source or buffers; sounds are dropped");
    return nullptr;
  }
  output->mixer_.emplace(kRate, 2);
  output->mixed_.resize(static_cast<std::size_t>(kBufferFrames) * 2);
  output->samples_.resize(output->mixed_.size());
  // All four buffers are queued before play, as a source with an empty queue would stop at once.
  // Together they hold 4 * 1024 / 48000 s, about 85 ms, which is how long pump() may stay away.
  for (unsigned buffer : output->buffers_) output->fill(buffer);
  alSourceQueueBuffers(output->source_, kBuffers, output->buffers_.data());
  alSourcePlay(output->source_);
  log::info("audio: {} Hz stereo through OpenAL", kRate);
  return output;
}

OpenAlAudioOutput::~OpenAlAudioOutput() {
  // The source goes before its buffers because OpenAL refuses to delete a buffer that is still
  // queued.
  if (source_) {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_.data());
  }
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioOutput::fill(unsigned buffer) {
  mixer_->mix(mixed_.data(), kBufferFrames);
  // Loud mixes are clamped before scaling: 1.5 becomes 32767, where an unclamped value would not
  // fit 16 bits.
  std::transform(mixed_.begin(), mixed_.end(), samples_.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  // The size is in bytes: 2048 samples make 4096. OpenAL copies them, so one scratch array serves
  // every buffer.
  alBufferData(buffer, AL_FORMAT_STEREO16, samples_.data(), static_cast<ALsizei>(samples_.size() * 2), kRate);
}

void OpenAlAudioOutput::pump() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    fill(buffer);
    alSourceQueueBuffers(source_, 1, &buffer);
  }
  // A starved queue (a tab in the background) stops the source; it starts again with fresh sound.
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);
}

void OpenAlAudioOutput::playOneShot(const AudioClip& clip, float volume) {
  // A sound asked for while muted is dropped, not held back until unmuting.
  if (muted_) return;
  mixer_->start(clip.sharedSamples(), clip.sampleRate(), volume);
}

void OpenAlAudioOutput::setMuted(bool muted) {
  muted_ = muted;
  if (muted) mixer_->stopAll();
}

}  // namespace eng
