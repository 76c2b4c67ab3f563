#include "game/ui/StartupMark.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Tarnwick::Views {

namespace {

// Overshoots a little before it settles, for a pop.
float OutBack(float t) {
  constexpr float c = 1.70158f;
  const float u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

float Progress(float seconds, float from, float length) { return std::clamp((seconds - from) / length, 0.0f, 1.0f); }

}  // namespace

void StartupMark::update() {
  elapsed_ += time().deltaTime();
  Pose(elapsed_);
}

void StartupMark::Pose(float seconds) {
  const float pop = OutBack(Progress(seconds, 0.0f, 0.45f));
  if (slice) {
    slice->setLocalScale({pop, pop, 1.0f});
    slice->setLocalEulerAngles({0.0f, 0.0f, -seconds * 50.0f});
  }
  if (leaf) {
    const float grow = OutBack(Progress(seconds, 0.25f, 0.4f));
    leaf->setLocalScale({grow, grow, 1.0f});
    leaf->setLocalEulerAngles({0.0f, 0.0f, 8.0f * std::sin(seconds * 4.0f)});
  }
  if (ring) ring->setFillAmount(Progress(seconds, 0.0f, showSeconds));
  const float rise = Progress(seconds, 0.3f, 0.5f);
  if (title) title->setLocalPosition({0.0f, -30.0f * (1.0f - rise) * (1.0f - rise), 0.0f});
  if (titleGroup) titleGroup->setAlpha(rise);
}

}  // namespace Tarnwick::Views
