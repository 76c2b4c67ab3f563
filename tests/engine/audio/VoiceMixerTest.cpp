// The mixer behind the SDL audio output: volumes, resampling, summing, the voice limit and muting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace {

std::shared_ptr<const std::vector<float>> Samples(std::vector<float> values) {
  return std::make_shared<const std::vector<float>>(std::move(values));
}

std::vector<float> Mix(eng::VoiceMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * static_cast<std::size_t>(mixer.channels()), 123.0f);  // mix() must overwrite
  mixer.mix(out.data(), frames);
  return out;
}

TEST(VoiceMixer, PlaysAClipAtItsVolumeOnEveryChannelThenFallsSilent) {
  eng::VoiceMixer mixer(48000, 2);
  mixer.start(Samples({0.5f, -0.5f, 1.0f, 0.25f}), 48000, 0.5f);
  const std::vector<float> out = Mix(mixer, 6);
  const std::vector<float> expected = {0.25f, 0.25f, -0.25f, -0.25f, 0.5f, 0.5f, 0.125f, 0.125f, 0, 0, 0, 0};
  ASSERT_EQ(out.size(), expected.size());
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << "sample " << i;
  EXPECT_EQ(mixer.activeVoices(), 0u);
  EXPECT_EQ(Mix(mixer, 2), std::vector<float>(4, 0.0f));
}

TEST(VoiceMixer, ResamplesAClipToTheDeviceRateKeepingItsLength) {
  struct Case {
    int clipRate;
    std::vector<float> clip;
    std::vector<float> expected;  // mono output at 48 kHz
  };
  const Case cases[] = {
      // Half the device rate: every other output frame falls between two clip samples.
      {24000, {0.0f, 0.6f}, {0.0f, 0.3f, 0.6f, 0.3f, 0.0f}},
      // Twice the device rate: every other clip sample is skipped.
      {96000, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0.0f, 0.2f, 0.4f, 0.0f}},
      // 44.1 kHz clips on a 48 kHz device: 441 samples last 480 frames.
      {44100, std::vector<float>(441, 0.5f), {}},
  };
  for (const Case& c : cases) {
    eng::VoiceMixer mixer(48000, 1);
    mixer.start(Samples(c.clip), c.clipRate, 1.0f);
    if (c.expected.empty()) {
      const std::vector<float> out = Mix(mixer, 500);
      std::size_t sounding = 0;
      while (sounding < out.size() && out[sounding] != 0.0f) ++sounding;
      EXPECT_NEAR(static_cast<double>(sounding), 480.0, 1.0) << c.clipRate;
      continue;
    }
    const std::vector<float> out = Mix(mixer, c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
      EXPECT_NEAR(out[i], c.expected[i], 1e-6) << c.clipRate << " Hz, frame " << i;
    EXPECT_EQ(mixer.activeVoices(), 0u) << c.clipRate;
  }
}

TEST(VoiceMixer, SumsVoicesAndKeepsTheMixWithinRange) {
  eng::VoiceMixer mixer(48000, 1);
  mixer.start(Samples({0.3f, 0.8f, -0.8f, 0.4f}), 48000, 1.0f);
  mixer.start(Samples({0.2f, 0.8f, -0.8f, 0.4f}), 48000, 1.0f);
  const std::vector<float> out = Mix(mixer, 4);
  EXPECT_FLOAT_EQ(out[0], 0.5f);  // quiet sums are exact
  EXPECT_GT(out[1], 0.95f);
  EXPECT_LT(out[1], 1.0f);
  EXPECT_FLOAT_EQ(out[2], -out[1]);
  // Past the knee louder stays louder: the limiter bends, it does not flatten.
  EXPECT_GT(out[3], 0.75f);
  EXPECT_LT(out[3], out[1]);
}

TEST(VoiceMixer, OneVoiceTooManyStopsTheOldest) {
  eng::VoiceMixer mixer(48000, 1, 2);
  mixer.start(Samples({0.1f, 0.1f}), 48000, 1.0f);
  mixer.start(Samples({0.2f, 0.2f}), 48000, 1.0f);
  mixer.start(Samples({0.4f, 0.4f}), 48000, 1.0f);
  EXPECT_EQ(mixer.activeVoices(), 2u);
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.6f);
}

TEST(VoiceMixer, StopAllSilencesAndUnplayableRequestsAreIgnored) {
  eng::VoiceMixer mixer(48000, 1);
  mixer.start(Samples({0.5f, 0.5f, 0.5f}), 48000, 1.0f);
  mixer.stopAll();
  EXPECT_EQ(Mix(mixer, 3), std::vector<float>(3, 0.0f));

  mixer.start(nullptr, 48000, 1.0f);
  mixer.start(Samples({}), 48000, 1.0f);
  mixer.start(Samples({0.5f}), 0, 1.0f);
  mixer.start(Samples({0.5f}), 48000, 0.0f);
  mixer.start(Samples({0.5f}), 48000, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(mixer.activeVoices(), 0u);

  mixer.start(Samples({0.5f}), 48000, 3.0f);  // louder than full is full
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
}

}  // namespace
