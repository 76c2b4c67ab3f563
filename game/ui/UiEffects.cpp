#include "game/ui/UiEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameRoot.h"

namespace Tarnwick::Behaviours {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

float UiMotion::FrameSeconds() const { return unscaledTime ? time().unscaledDeltaTime() : time().deltaTime(); }

void UiPop::awake() {
  group_ = object().getBehaviour<eng::ui::CanvasGroup>();
  restPosition_ = transform().localPosition();
}

void UiPop::onEnable() {
  elapsed_ = 0.0f;
  Apply();
}

void UiPop::update() {
  elapsed_ += FrameSeconds();
  if (duration > 0.0f && elapsed_ >= duration && hideWhenDone) {
    object().setActive(false);
    return;
  }
  Apply();
}

void UiPop::Apply() {
  const float grow = growTime > 0.0f ? std::min(1.0f, elapsed_ / growTime) : 1.0f;
  const float size = startScale + (1.0f - startScale) * eng::applyEase(eng::Ease::OutBack, grow);
  transform().setLocalScale(glm::vec3(size, size, 1.0f));
  const float along = duration > 0.0f ? std::min(1.0f, elapsed_ / duration) : 0.0f;
  transform().setLocalPosition(restPosition_ +
                               glm::vec3(0.0f, rise * eng::applyEase(eng::Ease::OutCubic, along), 0.0f));
  if (group_) {
    const float left = duration - elapsed_;
    group_->setAlpha(duration > 0.0f && fadeTime > 0.0f ? std::min(1.0f, left / fadeTime) : 1.0f);
  }
}

void UiPulse::awake() { restScale_ = transform().localScale(); }

void UiPulse::update() {
  elapsed_ += FrameSeconds();
  const float s = 1.0f + amplitude * std::sin(kTwoPi * elapsed_ / std::max(0.01f, period));
  transform().setLocalScale(glm::vec3(restScale_.x * s, restScale_.y * s, restScale_.z));
}

void UiPulse::onDisable() { transform().setLocalScale(restScale_); }

void UiSpin::update() {
  glm::vec3 e = transform().localEulerAngles();
  e.z = std::fmod(e.z + degreesPerSecond * FrameSeconds(), 360.0f);
  transform().setLocalEulerAngles(e);
}

void UiBurst::awake() {
  const std::size_t n = object().childCount();
  for (std::size_t i = 0; i < n; ++i) {
    // Evenly round the circle, every other piece a little shorter, so the burst looks scattered yet replays the same.
    const float a = kTwoPi * (static_cast<float>(i) + 0.25f) / static_cast<float>(std::max<std::size_t>(n, 1));
    const float reach = i % 2 == 0 ? 1.0f : 0.7f;
    directions_.push_back(glm::vec3(std::cos(a) * reach, std::sin(a) * reach, 0.0f));
  }
}

void UiBurst::onEnable() {
  elapsed_ = 0.0f;
  Apply();
}

void UiBurst::update() {
  elapsed_ += FrameSeconds();
  if (elapsed_ >= duration) {
    object().setActive(false);
    return;
  }
  Apply();
}

void UiBurst::Apply() {
  const float t = std::clamp(elapsed_ / std::max(0.01f, duration), 0.0f, 1.0f);
  const float out = eng::applyEase(eng::Ease::OutCubic, t);
  const float size = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
  for (std::size_t i = 0; i < directions_.size() && i < object().childCount(); ++i) {
    eng::Transform& piece = object().child(i).transform();
    piece.setLocalPosition(directions_[i] * (distance * out));
    piece.setLocalScale(glm::vec3(size, size, 1.0f));
    piece.setLocalEulerAngles({0.0f, 0.0f, 240.0f * t * (i % 2 == 0 ? 1.0f : -1.0f)});
  }
}

void JuiceGradientText::awake() { text_ = object().getBehaviour<eng::ui::Text>(); }

void JuiceGradientText::lateUpdate() {
  if (!text_ || !GameRoot::Instance || !GameRoot::Instance->TextGradientConfig) return;
  const auto& g = *GameRoot::Instance->TextGradientConfig;
  text_->setGradient(g.Color1, g.Color2);
}

}  // namespace Tarnwick::Behaviours
