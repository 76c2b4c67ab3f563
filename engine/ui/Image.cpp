#include "engine/ui/Image.h"

namespace eng::ui {

void Image::setFillAmount(float amount) {
  // Written this way round so NaN fails both tests and lands on 0.
  fillAmount_ = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f;
}

}  // namespace eng::ui
