#include "engine/ui/ImageTweens.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace eng::tween {
namespace {

TweenTarget imageTarget(ui::Image& image) { return TweenTarget::of(static_cast<Behaviour&>(image)); }

}  // namespace

TweenHandle fillTo(ui::Image& image, float end, float duration) {
  ui::Image* ip = &image;
  const float clamped = end > 0.0f ? (end < 1.0f ? end : 1.0f) : 0.0f;
  return TweenManager::in(image.scene())
      .animate(
          imageTarget(image), [ip] { return glm::vec4(ip->fillAmount()); },
          [ip](const glm::vec4& v) { ip->setFillAmount(v.x); }, glm::vec4(clamped), duration);
}

TweenHandle colorTo(ui::Image& image, glm::vec4 end, float duration) {
  ui::Image* ip = &image;
  return TweenManager::in(image.scene())
      .animate(
          imageTarget(image), [ip] { return ip->color(); }, [ip](const glm::vec4& v) { ip->setColor(v); }, end,
          duration);
}

}  // namespace eng::tween
