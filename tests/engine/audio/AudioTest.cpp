#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/SceneObject.h"
#include "support/CapturedLog.h"
#include "support/SceneWorld.h"

namespace {

using eng::AudioClip;
using eng::NullAudioOutput;
using testsupport::SceneWorld;

AudioClip click(const char* name = "click") { return AudioClip(name, std::vector<float>(441, 0.1f), 44100); }

struct AudioWorld : SceneWorld {
  NullAudioOutput output;
  AudioWorld() { runtime.provide<eng::AudioOutput>(&output); }
};

TEST(NullAudioOutput, RecordsWhatWouldHaveBeenHeard) {
  AudioWorld w;
  auto& source = w.object("Knife").addBehaviour<eng::AudioSource>();
  source.playOneShot(click("slice"), 0.5f);
  source.playOneShot(click("coin"));
  source.setVolume(0.5f);
  source.playOneShot(click("slice"), 0.5f);
  source.playOneShot(click("slice"), 4.0f);  // loud requests are held to full volume
  ASSERT_EQ(w.output.played().size(), 4u);
  EXPECT_EQ(w.output.played()[0].clip, "slice");
  EXPECT_FLOAT_EQ(w.output.played()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(w.output.played()[1].volume, 1.0f);
  EXPECT_FLOAT_EQ(w.output.played()[2].volume, 0.25f);
  EXPECT_FLOAT_EQ(w.output.played()[3].volume, 0.5f);
  EXPECT_EQ(w.output.countOf("slice"), 3);

  w.output.setMuted(true);
  source.playOneShot(click("slice"));
  EXPECT_EQ(w.output.played().size(), 4u) << "nothing heard while muted";
}

TEST(AudioSource, StaysQuietWhenOffOrWithoutAnOutput) {
  AudioWorld w;
  auto& obj = w.object("Blender");
  auto& source = obj.addBehaviour<eng::AudioSource>();
  source.setEnabled(false);
  source.playOneShot(click());
  source.setEnabled(true);
  obj.setActive(false);
  source.playOneShot(click());
  obj.setActive(true);
  source.setMute(true);
  source.playOneShot(click());
  source.setMute(false);
  source.playOneShot(click(), std::numeric_limits<float>::quiet_NaN());
  ASSERT_EQ(w.output.played().size(), 1u);
  EXPECT_EQ(w.output.played()[0].volume, 0.0f) << "a volume that is not a number is silence";

  SceneWorld bare;  // a front end that provided no audio at all
  bare.object("Knife").addBehaviour<eng::AudioSource>().playOneShot(click());
}

TEST(AudioClip, RepairsBadSamplesAndRate) {
  testsupport::CapturedLog log(spdlog::level::warn);
  const AudioClip clip("bad", {0.5f, 3.0f, -2.0f, std::nanf("")}, 0);
  EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
  EXPECT_EQ(clip.sampleRate(), 44100);
  EXPECT_TRUE(log.saw("'bad'"));
  const AudioClip tenth("tenth", std::vector<float>(4410), 44100);
  EXPECT_NEAR(tenth.duration(), 0.1f, 1e-6f);
  const AudioClip copy = tenth;
  EXPECT_EQ(copy.sharedSamples(), tenth.sharedSamples()) << "copies share the samples";
}

}  // namespace
