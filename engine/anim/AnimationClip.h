// A keyframed animation: curves over a duration, each driving one property of the animated
// object or of a descendant named by path ("" is the object itself, "Lid/Handle" a grandchild).
// Properties: local position, local Euler angles, local scale (whole or one axis), a named float or
// colour of the object's renderer material ("" colour = the main colour), and the active flag.
// Values between keys are interpolated linearly, or along the ease the earlier key names; the
// active flag holds each key's value until the next. Before the first key and after the last the
// curve holds its end values.
#pragma once

#include <deque>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace eng {

namespace content {
class Document;
}

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, MaterialFloat, MaterialColor, Active };

// How many numbers the property has: 3 for the vectors, 4 for a colour, 1 for a float or the flag.
int componentCount(AnimatedProperty property);

// What a curve drives. `component` picks one axis or channel (0 = x / r, ... 3 = a) or, with
// kAllComponents, the whole value.
struct AnimationBinding {
  static constexpr int kAllComponents = -1;

  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::string materialProperty;  // the float's or colour's name; only for the two material properties
  int component = kAllComponents;

  static AnimationBinding localPosition(std::string path = {}, int component = kAllComponents);
  static AnimationBinding localEulerAngles(std::string path = {}, int component = kAllComponents);
  static AnimationBinding localScale(std::string path = {}, int component = kAllComponents);
  static AnimationBinding materialFloat(std::string name, std::string path = {});
  static AnimationBinding materialColor(std::string name = {}, std::string path = {}, int component = kAllComponents);
  static AnimationBinding active(std::string path = {});

  // Whether the component fits the property (and a material float is named); the animator skips
  // bindings that do not, with a logged error.
  bool valid() const;
};

struct Keyframe {
  float time = 0.0f;
  glm::vec4 value{0.0f};  // a single number (one component, a float, the flag) lives in x
  Ease easeToNext = Ease::Linear;
};

class AnimationCurve {
 public:
  explicit AnimationCurve(AnimationBinding binding) : binding_(std::move(binding)) {}

  const AnimationBinding& binding() const { return binding_; }
  const std::vector<Keyframe>& keys() const { return keys_; }

  // Keys are kept in time order; two keys at one time make a jump. A time that is not a number is
  // logged and the key dropped.
  AnimationCurve& key(float time, float value, Ease easeToNext = Ease::Linear);
  AnimationCurve& key(float time, glm::vec3 value, Ease easeToNext = Ease::Linear);
  AnimationCurve& key(float time, glm::vec4 value, Ease easeToNext = Ease::Linear);

  // The value at `time` seconds; all zeros for a curve with no keys.
  glm::vec4 evaluate(float time) const;

 private:
  AnimationBinding binding_;
  std::vector<Keyframe> keys_;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, float duration = 1.0f, bool loop = false);

  const std::string& name() const { return name_; }
  // Seconds; a duration that is not positive is logged and replaced by the shortest we allow.
  float duration() const { return duration_; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // Adds a curve and hands it back for its keys (the reference stays good as more are added).
  AnimationCurve& curve(AnimationBinding binding);
  const std::deque<AnimationCurve>& curves() const { return curves_; }

  // Seconds into the clip at a normalised time (1 = one whole play): a looping clip wraps, any
  // other holds its last frame from 1 on and its first below 0.
  float timeAt(float normalizedTime) const;

  // A clip from designer data:
  //   {"name": "CameraDown", "duration": 1.2, "loop": false, "curves": [
  //     {"path": "", "property": "localPosition", "component": "y",
  //      "keys": [{"time": 0, "value": 5, "ease": "OutQuad"}, {"time": 1.2, "value": 2}]},
  //     {"path": "Lid", "property": "materialColor", "name": "_Tint", "keys": [{"time": 0, "value": [1, 1, 1, 1]}]}]}
  // "property": localPosition, localEulerAngles, localScale, materialFloat, materialColor or active;
  // "component": x, y, z (w) or r, g, b, a, optional; "path", "loop" and "ease" are optional.
  // A value is a number for one component, a float or the flag (true/false also do), a list of 3
  // for a whole vector, of 3 or 4 for a whole colour. Throws content::ContentError naming the field.
  static AnimationClip fromJson(const content::Document& document, const nlohmann::json& clip, const std::string& at);
  static AnimationClip fromJson(const nlohmann::json& clip, const std::string& file = "animation clip");

  static constexpr float kShortestDuration = 1e-3f;

 private:
  std::string name_;
  float duration_;
  bool loop_;
  std::deque<AnimationCurve> curves_;
};

}  // namespace eng
