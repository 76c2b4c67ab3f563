/*
 * Checks how curves turn keys into values, how a clip turns normalised time into seconds, and how
 * a clip is read from JSON. Curves are made through the clip and filled by chained key calls, then
 * sampled in seconds; the result is a four-part vector, with a lone number in x. The JSON tests go
 * from parsed text through fromJson to the same curves, or to a ContentError naming the file and
 * field. Each test builds its own clips, so none depends on another's state or order.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/ContentFile.h"

namespace {

using eng::AnimatedProperty;
using eng::AnimationBinding;
using eng::AnimationClip;
using eng::Ease;

TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsOutsideThem) {
  AnimationClip clip("c", 2.0f);
  auto& curve = clip.curve(AnimationBinding::localPosition());
  // Added out of order on purpose: keys sort by time.
  curve.key(2.0f, glm::vec3(4, 0, -8)).key(0.0f, glm::vec3(0, 10, 0)).key(1.0f, glm::vec3(2, 0, -4));
  struct Case {
    float time;
    glm::vec3 expected;
  };
  // At 1.25 the sample is a quarter of the way from the key at 1 to the key at 2: x is 2 + 0.25 *
  // 2 = 2.5 and z is -4 - 0.25 * 4 = -5. The times -1 and 9 lie outside the keys and give the
  // first and last values, with no extrapolation.
  for (const Case& c : std::vector<Case>{{-1.0f, {0, 10, 0}},
                                         {0.0f, {0, 10, 0}},
                                         {0.5f, {1, 5, -2}},
                                         {1.0f, {2, 0, -4}},
                                         {1.25f, {2.5f, 0, -5}},
                                         {2.0f, {4, 0, -8}},
                                         {9.0f, {4, 0, -8}}}) {
    // The keys hold three numbers but the result has four; w is left unchecked.
    const glm::vec4 v = curve.evaluate(c.time);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-5f) << "at " << c.time << ", axis " << i;
  }
}

TEST(AnimationCurve, EaseOfTheEarlierKeyShapesItsSegment) {
  AnimationClip clip("c", 2.0f);
  auto& curve = clip.curve(AnimationBinding::materialFloat("_Peel"));
  // A key given no ease starts a linear segment, so the InQuad of the first key must not carry
  // past the second.
  curve.key(0.0f, 0.0f, Ease::InQuad).key(1.0f, 1.0f).key(2.0f, 0.0f);
  EXPECT_NEAR(curve.evaluate(0.5f).x, 0.25f, 1e-5f);  // InQuad at half way
  EXPECT_NEAR(curve.evaluate(1.5f).x, 0.5f, 1e-5f);   // the next segment is linear again
}

TEST(AnimationCurve, ActiveFlagStepsAndTwoKeysAtOneTimeJump) {
  AnimationClip clip("c", 1.0f);
  auto& flag = clip.curve(AnimationBinding::active("Lid"));
  flag.key(0.0f, 1.0f).key(0.5f, 0.0f);
  // Blending would give 0.02 here; the flag must stay at exactly 1 until the next key's time.
  EXPECT_EQ(flag.evaluate(0.49f).x, 1.0f);
  EXPECT_EQ(flag.evaluate(0.5f).x, 0.0f);

  auto& jump = clip.curve(AnimationBinding::localScale({}, 0));
  // The two keys at 0.5 must keep the order they were added in: the first ends the segment before,
  // the second starts the one after and wins at 0.5 itself.
  jump.key(0.0f, 1.0f).key(0.5f, 1.0f).key(0.5f, 3.0f).key(1.0f, 3.0f);
  EXPECT_NEAR(jump.evaluate(0.4999f).x, 1.0f, 1e-5f);
  EXPECT_NEAR(jump.evaluate(0.5f).x, 3.0f, 1e-5f);
}

TEST(AnimationClip, LoopingClipWrapsAndOtherClipsClampAtTheirEnds) {
  const AnimationClip looping("l", 2.0f, true);
  const AnimationClip once("o", 2.0f, false);
  struct Case {
    float normalized;
    float loopingTime;
    float onceTime;
  };
  // A looping clip keeps the fraction, also below zero: 1.75 gives 0.75 * 2 = 1.5, and -0.5 wraps
  // to 0.5, so 1 second. At exactly 1 it is back at 0, while the other clip rests on its end, 2.
  for (const Case& c : std::vector<Case>{
           {0.25f, 0.5f, 0.5f}, {1.0f, 0.0f, 2.0f}, {1.75f, 1.5f, 2.0f}, {3.5f, 1.0f, 2.0f}, {-0.5f, 1.0f, 0.0f}}) {
    EXPECT_NEAR(looping.timeAt(c.normalized), c.loopingTime, 1e-5f) << "looping at " << c.normalized;
    EXPECT_NEAR(once.timeAt(c.normalized), c.onceTime, 1e-5f) << "once at " << c.normalized;
  }
}

TEST(AnimationClip, BindingsCheckTheirComponentAgainstTheProperty) {
  EXPECT_TRUE(AnimationBinding::localPosition("", 2).valid());
  // A position has components 0 to 2, a colour 0 to 3 with its alpha, and an active flag no
  // component 1.
  EXPECT_FALSE(AnimationBinding::localPosition("", 3).valid());
  EXPECT_TRUE(AnimationBinding::materialColor("", "", 3).valid());
  EXPECT_FALSE(AnimationBinding::materialFloat("").valid());
  EXPECT_FALSE((AnimationBinding{"", AnimatedProperty::Active, {}, 1}).valid());
}

TEST(AnimationClip, ReadsDesignerData) {
  const auto json = nlohmann::json::parse(R"({
    "name": "CameraDown", "duration": 2, "loop": true,
    "curves": [
      {"property": "localPosition", "component": "y",
       "keys": [{"time": 0, "value": 10, "ease": "InQuad"}, {"time": 2, "value": 4}]},
      {"path": "Lid", "property": "materialColor", "name": "_Tint", "keys": [{"time": 0, "value": [1, 0, 0]}]},
      {"path": "Lid/Handle", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 1, "value": false}]},
      {"property": "localEulerAngles", "keys": [{"time": 0, "value": [30, 0, 0]}]}
    ]})");
  const AnimationClip clip = AnimationClip::fromJson(json, "camera.json");
  EXPECT_EQ(clip.name(), "CameraDown");
  EXPECT_EQ(clip.duration(), 2.0f);
  EXPECT_TRUE(clip.loop());
  // An assertion that stops the test, since the lines below index the curves.
  ASSERT_EQ(clip.curves().size(), 4u);

  const auto& y = clip.curves()[0];
  EXPECT_EQ(y.binding().property, AnimatedProperty::LocalPosition);
  EXPECT_EQ(y.binding().component, 1);
  // Half way through the two seconds InQuad gives 0.25, so y is 10 - 6 * 0.25 = 8.5. The curve
  // drives component 1, yet its value is read from x.
  EXPECT_NEAR(y.evaluate(1.0f).x, 10.0f - 6.0f * 0.25f, 1e-5f);

  const auto& tint = clip.curves()[1];
  EXPECT_EQ(tint.binding().path, "Lid");
  EXPECT_EQ(tint.binding().materialProperty, "_Tint");
  EXPECT_EQ(tint.evaluate(0.0f), glm::vec4(1, 0, 0, 1));  // three numbers: opaque

  // The clip loops, but a curve does not wrap time itself: 1.5 is past its last key, so false
  // holds, read as 0.
  EXPECT_EQ(clip.curves()[2].evaluate(1.5f).x, 0.0f);
  EXPECT_EQ(clip.curves()[3].binding().component, AnimationBinding::kAllComponents);
}

TEST(AnimationClip, BadDesignerDataNamesTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each entry has one fault, so one field can be blamed. Indices count from zero, and the path
  // goes as deep as the fault: a list of the wrong length blames the value, a wrong element blames
  // its own index.
  const std::vector<Case> cases = {
      {R"({"curves": []})", "duration"},
      {R"({"duration": 0, "curves": []})", "duration"},
      {R"({"duration": 1})", "curves"},
      {R"({"duration": 1, "curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})",
       "curves[0].property"},
      {R"({"duration": 1, "curves": [{"property": "localScale", "component": "w", "keys": [{"time": 0, "value": 1}]}]})",
       "curves[0].component"},
      {R"({"duration": 1, "curves": [{"property": "materialFloat", "keys": [{"time": 0, "value": 1}]}]})",
       "curves[0].name"},
      {R"({"duration": 1, "curves": [{"property": "localPosition", "keys": []}]})", "curves[0].keys"},
      {R"({"duration": 1, "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [1, 2]}]}]})",
       "curves[0].keys[0].value"},
      {R"({"duration": 1, "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [1, "a", 3]}]}]})",
       "curves[0].keys[0].value[1]"},
      {R"({"duration": 1, "curves": [{"property": "active", "keys": [{"time": 0, "value": 1},
                                                                     {"time": -1, "value": 0}]}]})",
       "curves[0].keys[1].time"},
      {R"({"duration": 1, "curves": [{"property": "materialFloat", "name": "_Glow",
                                      "keys": [{"time": 0, "value": 1, "ease": "Wobbly"}]}]})",
       "curves[0].keys[0].ease"},
      // Beyond what a float holds: these would load as infinity.
      {R"({"duration": 1e39, "curves": []})", "duration"},
      {R"({"duration": 1, "curves": [{"property": "active", "keys": [{"time": 1e39, "value": 1}]}]})",
       "curves[0].keys[0].time"},
      {R"({"duration": 1, "curves": [{"property": "materialFloat", "name": "_Glow",
                                      "keys": [{"time": 0, "value": -1e39}]}]})",
       "curves[0].keys[0].value"},
      {R"({"duration": 1, "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [1, 1e39, 3]}]}]})",
       "curves[0].keys[0].value[1]"},
  };
  for (const Case& c : cases) {
    try {
      AnimationClip::fromJson(nlohmann::json::parse(c.json), "clips.json");
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test before the remaining cases run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const eng::content::ContentError& e) {
      EXPECT_EQ(e.field(), c.field) << c.json << ": " << e.what();
      EXPECT_EQ(e.file(), "clips.json");
    }
  }
}

// Unlike JSON, where a duration of 0 is refused with an error, the constructor replaces a bad
// duration and carries on.
TEST(AnimationClip, NonPositiveDurationInCodeFallsBackToTheShortest) {
  const AnimationClip clip("broken", -3.0f);
  EXPECT_EQ(clip.duration(), AnimationClip::kShortestDuration);
}

}  // namespace
