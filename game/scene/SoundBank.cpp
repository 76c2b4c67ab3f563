#include "game/scene/SoundBank.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Tarnwick::Scenes {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A tiny deterministic noise source, so the same build always makes the same sounds.
struct Noise {
  std::uint32_t state = 0x12345678u;
  float next() {
    state ^= state << 13u;
    state ^= state >> 17u;
    state ^= state << 5u;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Render(int rate, float seconds, auto&& sample) {
  std::vector<float> out(static_cast<std::size_t>(static_cast<float>(rate) * seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    out[i] = sample(t, t / seconds);
  }
  return out;
}

float Envelope(float progress, float attack = 0.02f) {
  const float rise = progress < attack ? progress / attack : 1.0f;
  return rise * (1.0f - progress) * (1.0f - progress);
}

// A chime of one or more notes played one after another.
std::vector<float> Notes(int rate, std::initializer_list<float> frequencies, float noteSeconds) {
  std::vector<float> out;
  for (float f : frequencies) {
    auto note = Render(rate, noteSeconds, [f](float t, float p) {
      return 0.45f * Envelope(p) * (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2.0f * f * t));
    });
    out.insert(out.end(), note.begin(), note.end());
  }
  return out;
}

}  // namespace

SoundBank SoundBank::Synthesize(int rate) {
  SoundBank bank;
  Noise noise;
  bank.cut = eng::AudioClip("cut",
                            Render(rate, 0.07f,
                                   [&](float t, float p) {
                                     return 0.5f * Envelope(p, 0.05f) *
                                            (0.7f * noise.next() + 0.3f * std::sin(kTau * 2200.0f * t));
                                   }),
                            rate);
  bank.kill =
      eng::AudioClip("kill",
                     Render(rate, 0.35f,
                            [&](float t, float p) {
                              const float f = 140.0f - 90.0f * p;
                              return 0.8f * Envelope(p, 0.01f) * (std::sin(kTau * f * t) + 0.25f * noise.next());
                            }),
                     rate);
  bank.blender =
      eng::AudioClip("blender",
                     Render(rate, 1.5f,
                            [&](float t, float p) {
                              const float wobble = 1.0f + 0.1f * std::sin(kTau * 7.0f * t);
                              const float fade = p < 0.1f ? p / 0.1f : (p > 0.85f ? (1.0f - p) / 0.15f : 1.0f);
                              return 0.3f * fade * (std::sin(kTau * 95.0f * wobble * t) + 0.35f * noise.next());
                            }),
                     rate);
  bank.frenzy = eng::AudioClip("frenzy",
                               Render(rate, 0.6f,
                                      [](float t, float p) {
                                        const float f = 300.0f + 900.0f * p;
                                        return 0.4f * Envelope(p, 0.05f) * std::sin(kTau * f * t);
                                      }),
                               rate);
  bank.delicious = eng::AudioClip("delicious", Notes(rate, {659.3f, 784.0f, 1046.5f}, 0.14f), rate);
  bank.claimPanel = eng::AudioClip("claimPanel", Notes(rate, {523.3f, 784.0f}, 0.12f), rate);
  bank.cash = eng::AudioClip("cash", Notes(rate, {1318.5f, 1975.5f}, 0.09f), rate);
  bank.buy = eng::AudioClip("buy", Notes(rate, {880.0f, 1108.7f, 1318.5f}, 0.08f), rate);
  return bank;
}

}  // namespace Tarnwick::Scenes
