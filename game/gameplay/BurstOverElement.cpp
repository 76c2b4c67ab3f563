#include "game/gameplay/BurstOverElement.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Behaviours {

namespace {

const eng::ui::Canvas* CanvasOf(const eng::SceneObject& object) {
  for (const eng::SceneObject* o = &object; o; o = o->parent())
    if (const auto* canvas = o->getBehaviour<eng::ui::Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

void BurstOverElement::onEnable() { Place(); }

// Shown for the first time, or on a screen that has changed since, the element is laid out only at the
// end of this frame: the burst follows it from the next, its coins with it, as they fly in the burst's
// own space.
void BurstOverElement::update() { Place(); }

void BurstOverElement::Place() {
  const auto* rect = object().getBehaviour<eng::ui::RectTransform>();
  const eng::ui::Canvas* canvas = CanvasOf(object());
  eng::Camera* camera = eng::Camera::findMain(scene());
  if (!rect || !rect->laidOut() || !canvas || !camera) return;
  const glm::vec2 size = canvas->screen().size;
  const glm::vec3 centre = rect->toScreen() * glm::vec3(rect->rect().center(), 1.0f);
  const glm::vec2 ndc(2.0f * centre.x / size.x - 1.0f, 2.0f * centre.y / size.y - 1.0f);
  const glm::mat4 projection = camera->projectionMatrix(size.x / size.y);
  const eng::Transform& eye = camera->transform();
  for (eng::ParticleSystem* system : systems) {
    if (!system) continue;
    eng::Transform& t = system->transform();
    const glm::vec3 local = glm::inverse(eye.rotation()) * (t.position() - eye.position());
    // Seen through the same screen point at the same depth in front of the camera.
    const float depth = local.z;
    const glm::vec3 seen(ndc.x * depth / projection[0][0], ndc.y * depth / projection[1][1], depth);
    t.setPosition(eye.position() + eye.rotation() * seen);
  }
}

}  // namespace Tarnwick::Behaviours
