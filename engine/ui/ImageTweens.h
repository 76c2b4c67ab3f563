// Tweens of interface images (a bar's fill, a picture's colour), kept beside the widget so the tween
// module knows nothing of the interface. Same rules as the other entry points (tween/Tweens.h).
#pragma once

#include <glm/vec4.hpp>

#include "engine/tween/TweenHandle.h"

namespace eng::ui {
class Image;
}

namespace eng::tween {

// Target key: the Image. They die with it.
TweenHandle fillTo(ui::Image& image, float end, float duration);  // end clamped to [0, 1]
TweenHandle colorTo(ui::Image& image, glm::vec4 end, float duration);

}  // namespace eng::tween
