// The little motions that make the HUD feel alive, each replayed by showing its object again: a pop that
// grows in with an overshoot, rises, fades and hides itself; a steady pulse; a steady turn; a burst of
// pieces flying out of a point; and a text painted with the level's juice gradient.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng::ui {
class CanvasGroup;
class Text;
}  // namespace eng::ui

namespace Tarnwick::Behaviours {

// Seconds of the frame, scaled or real, for the effects below.
class UiMotion : public eng::Behaviour {
 public:
  // Real seconds keep a panel moving while the game is paused (the settings menu, the revive countdown).
  bool unscaledTime = false;

 protected:
  float FrameSeconds() const;
};

class UiPop : public UiMotion {
 public:
  float duration = 1.0f;  // seconds until it hides itself; 0 or less: it stays
  float growTime = 0.3f;  // from startScale to full size, overshooting a little
  float startScale = 0.3f;
  float rise = 0.0f;       // reference units it drifts up over its duration
  float fadeTime = 0.25f;  // of the end of its duration, fading out (needs a CanvasGroup on the object)
  bool hideWhenDone = true;

  float elapsed() const { return elapsed_; }

  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void Apply();

  eng::ui::CanvasGroup* group_ = nullptr;
  glm::vec3 restPosition_{0.0f};
  float elapsed_ = 0.0f;
};

class UiPulse : public UiMotion {
 public:
  float amplitude = 0.06f;  // of the size
  float period = 1.2f;      // seconds

  void awake() override;
  void onEnable() override { elapsed_ = 0.0f; }
  void update() override;
  void onDisable() override;

 private:
  glm::vec3 restScale_{1.0f};
  float elapsed_ = 0.0f;
};

class UiSpin : public UiMotion {
 public:
  float degreesPerSecond = 30.0f;
  void update() override;
};

// Its children fly out from the object's centre, each along its own fixed direction, shrinking and fading,
// and the object hides itself when they are done.
class UiBurst : public UiMotion {
 public:
  float duration = 0.8f;
  float distance = 160.0f;  // reference units the pieces travel

  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void Apply();
  std::vector<glm::vec3> directions_;
  float elapsed_ = 0.0f;
};

// Paints the text of its object with the shared text gradient, which each level rewrites with its first and
// last fruit's juice colours.
class JuiceGradientText : public eng::Behaviour {
 public:
  void awake() override;
  void lateUpdate() override;

 private:
  eng::ui::Text* text_ = nullptr;
};

}  // namespace Tarnwick::Behaviours
