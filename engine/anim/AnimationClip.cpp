#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"

namespace eng {

int componentCount(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::LocalEulerAngles:
    case AnimatedProperty::LocalScale:
      return 3;
    case AnimatedProperty::MaterialColor:
      return 4;
    case AnimatedProperty::MaterialFloat:
    case AnimatedProperty::Active:
      return 1;
  }
  return 1;
}

AnimationBinding AnimationBinding::localPosition(std::string path, int component) {
  return {std::move(path), AnimatedProperty::LocalPosition, {}, component};
}
AnimationBinding AnimationBinding::localEulerAngles(std::string path, int component) {
  return {std::move(path), AnimatedProperty::LocalEulerAngles, {}, component};
}
AnimationBinding AnimationBinding::localScale(std::string path, int component) {
  return {std::move(path), AnimatedProperty::LocalScale, {}, component};
}
AnimationBinding AnimationBinding::materialFloat(std::string name, std::string path) {
  return {std::move(path), AnimatedProperty::MaterialFloat, std::move(name), kAllComponents};
}
AnimationBinding AnimationBinding::materialColor(std::string name, std::string path, int component) {
  return {std::move(path), AnimatedProperty::MaterialColor, std::move(name), component};
}
AnimationBinding AnimationBinding::active(std::string path) {
  return {std::move(path), AnimatedProperty::Active, {}, kAllComponents};
}

bool AnimationBinding::valid() const {
  if (property == AnimatedProperty::MaterialFloat && materialProperty.empty()) return false;
  if (componentCount(property) == 1) return component == kAllComponents || component == 0;
  return component == kAllComponents || (component >= 0 && component < componentCount(property));
}

AnimationCurve& AnimationCurve::key(float time, float value, Ease easeToNext) {
  return key(time, glm::vec4(value, 0.0f, 0.0f, 0.0f), easeToNext);
}

AnimationCurve& AnimationCurve::key(float time, glm::vec3 value, Ease easeToNext) {
  return key(time, glm::vec4(value, 0.0f), easeToNext);
}

AnimationCurve& AnimationCurve::key(float time, glm::vec4 value, Ease easeToNext) {
  if (!std::isfinite(time)) {
    log::error("animation key at time {} dropped: not a number of seconds", time);
    return *this;
  }
  // After any keys already at this time, so a second key at one time is the value from then on.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, Keyframe{time, value, easeToNext});
  return *this;
}

glm::vec4 AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return glm::vec4(0.0f);
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads as the start
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (binding_.property == AnimatedProperty::Active) return a.value;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float t = applyEase(a.easeToNext, (time - a.time) / span);
  return a.value + (b.value - a.value) * t;
}

AnimationClip::AnimationClip(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration), loop_(loop) {
  if (!(duration_ >= kShortestDuration) || !std::isfinite(duration_)) {
    log::error("animation clip '{}' has duration {}; using {} s", name_, duration, kShortestDuration);
    duration_ = kShortestDuration;
  }
}

AnimationCurve& AnimationClip::curve(AnimationBinding binding) {
  if (!binding.valid())
    log::error("animation clip '{}': curve on '{}' picks component {} its property does not have{}", name_,
               binding.path, binding.component,
               binding.property == AnimatedProperty::MaterialFloat && binding.materialProperty.empty()
                   ? " (or names no material float)"
                   : "");
  return curves_.emplace_back(std::move(binding));
}

float AnimationClip::timeAt(float normalizedTime) const {
  if (!std::isfinite(normalizedTime)) return 0.0f;
  if (loop_) return (normalizedTime - std::floor(normalizedTime)) * duration_;
  return std::clamp(normalizedTime, 0.0f, 1.0f) * duration_;
}

namespace {

using content::Document;
using nlohmann::json;

AnimatedProperty parseProperty(const Document& doc, const json& node, const std::string& at) {
  static const std::pair<const char*, AnimatedProperty> kNames[] = {
      {"localPosition", AnimatedProperty::LocalPosition}, {"localEulerAngles", AnimatedProperty::LocalEulerAngles},
      {"localScale", AnimatedProperty::LocalScale},       {"materialFloat", AnimatedProperty::MaterialFloat},
      {"materialColor", AnimatedProperty::MaterialColor}, {"active", AnimatedProperty::Active},
  };
  const std::string name = doc.string(node, at, "property");
  for (const auto& [text, property] : kNames)
    if (name == text) return property;
  doc.fail(
      Document::join(at, "property"),
      "'" + name + "' is not one of localPosition, localEulerAngles, localScale, materialFloat, materialColor, active");
}

int parseComponent(const Document& doc, const json& node, const std::string& at, AnimatedProperty property) {
  if (!node.contains("component")) return AnimationBinding::kAllComponents;
  const std::string field = Document::join(at, "component");
  const std::string name = doc.string(node, at, "component");
  const char* letters = property == AnimatedProperty::MaterialColor ? "rgba" : "xyz";
  if (componentCount(property) == 1) doc.fail(field, "this property has a single value; leave the component out");
  if (name.size() == 1)
    for (int i = 0; letters[i]; ++i)
      if (name[0] == letters[i]) return i;
  doc.fail(field,
           "'" + name + "' is not one of " + (property == AnimatedProperty::MaterialColor ? "r, g, b, a" : "x, y, z"));
}

glm::vec4 parseValue(const Document& doc, const json& key, const std::string& at, int width) {
  const std::string field = Document::join(at, "value");
  const json& v = doc.member(key, at, "value");
  if (width == 1) {
    if (v.is_boolean()) return glm::vec4(v.get<bool>() ? 1.0f : 0.0f, 0, 0, 0);
    return glm::vec4(doc.number(key, at, "value"), 0, 0, 0);
  }
  if (!v.is_array()) doc.fail(field, "must be a list of " + std::to_string(width) + " numbers");
  const bool colour = width == 4;
  if (v.size() != static_cast<std::size_t>(width) && !(colour && v.size() == 3))
    doc.fail(field, "has " + std::to_string(v.size()) + " numbers; needs " + (colour ? "3 or 4" : "3"));
  glm::vec4 out(0.0f, 0.0f, 0.0f, colour ? 1.0f : 0.0f);
  for (std::size_t i = 0; i < v.size(); ++i) out[static_cast<int>(i)] = doc.finite(v[i], Document::index(field, i));
  return out;
}

}  // namespace

AnimationClip AnimationClip::fromJson(const content::Document& doc, const json& node, const std::string& at) {
  const std::string name = node.contains("name") ? doc.string(node, at, "name") : std::string();
  const float duration = doc.number(node, at, "duration");
  if (duration < kShortestDuration) doc.fail(Document::join(at, "duration"), "must be more than 0 seconds");
  const bool loop = node.contains("loop") ? doc.boolean(node, at, "loop") : false;
  AnimationClip clip(name, duration, loop);

  const json& curves = doc.array(node, at, "curves");
  const std::string curvesAt = Document::join(at, "curves");
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const std::string curveAt = Document::index(curvesAt, c);
    const json& cn = curves[c];
    AnimationBinding binding;
    binding.path = cn.contains("path") ? doc.string(cn, curveAt, "path") : std::string();
    binding.property = parseProperty(doc, cn, curveAt);
    if (binding.property == AnimatedProperty::MaterialFloat) {
      binding.materialProperty = doc.string(cn, curveAt, "name");
      if (binding.materialProperty.empty()) doc.fail(Document::join(curveAt, "name"), "must name the material float");
    } else if (binding.property == AnimatedProperty::MaterialColor && cn.contains("name")) {
      binding.materialProperty = doc.string(cn, curveAt, "name");
    }
    binding.component = parseComponent(doc, cn, curveAt, binding.property);
    const int width = binding.component == AnimationBinding::kAllComponents ? componentCount(binding.property) : 1;

    const json& keys = doc.array(cn, curveAt, "keys");
    const std::string keysAt = Document::join(curveAt, "keys");
    if (keys.empty()) doc.fail(keysAt, "needs at least one key");
    AnimationCurve& curve = clip.curve(std::move(binding));
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string keyAt = Document::index(keysAt, k);
      const float time = doc.number(keys[k], keyAt, "time");
      if (time < 0.0f) doc.fail(Document::join(keyAt, "time"), "must not be negative");
      Ease ease = Ease::Linear;
      if (keys[k].contains("ease")) {
        const std::string easeText = doc.string(keys[k], keyAt, "ease");
        auto parsed = easeFromName(easeText);
        if (!parsed)
          doc.fail(Document::join(keyAt, "ease"), "'" + easeText + "' is not an ease (Linear, OutQuad, ...)");
        ease = *parsed;
      }
      curve.key(time, parseValue(doc, keys[k], keyAt, width), ease);
    }
  }
  return clip;
}

AnimationClip AnimationClip::fromJson(const json& node, const std::string& file) {
  return fromJson(Document(file, json()), node, "");
}

}  // namespace eng
