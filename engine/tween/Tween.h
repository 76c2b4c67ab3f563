// One value of one target (a position, a scale, a material float, an image fill...) animated from
// where it is when the tween starts, after its delay, to an end value, along an ease.
#pragma once

#include <functional>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenBase.h"

namespace eng {

class Tween final : public TweenBase {
 public:
  // Values travel as vec4 whatever their type: a float uses x, a position xyz, a colour all four.
  using Getter = std::function<glm::vec4()>;
  using Setter = std::function<void(const glm::vec4&)>;

  // `get` is called once, when the tween starts; `set` every time it moves.
  Tween(TweenTarget target, Getter get, Setter set, glm::vec4 end, float duration);

  Ease ease() const { return ease_; }
  void setEase(Ease ease) { ease_ = ease; }
  // The end becomes an offset from the start value ("move by" rather than "move to").
  void setRelative(bool relative);

  double duration() const override { return duration_; }
  glm::vec4 startValue() const { return from_; }
  glm::vec4 endValue() const { return to_; }

 private:
  void begin() override;
  bool seek(double localSeconds) override;

  Getter get_;
  Setter set_;
  glm::vec4 from_{0.0f};
  glm::vec4 to_;
  double duration_;
  Ease ease_ = Ease::OutQuad;
  bool relative_ = false;
};

}  // namespace eng
