// The knife's two positions, up and down, and the moves between them; it
// owns the knife's cutting trigger, which a death switches off.
#pragma once

#include <glm/vec3.hpp>

#include "engine/inject/View.h"

namespace eng {
class BoxCollider;
class SceneObject;
}  // namespace eng

namespace Tarnwick::Views {

class KnifeMove : public eng::inject::View {
 public:
  eng::BoxCollider* triggerCollider = nullptr;  // the knife's cutting trigger
  float _animationTime = 0.25f;
  eng::SceneObject* _line = nullptr;  // the aim mark, hidden while the knife is down
  glm::vec3 _upPos{0.0f};
  glm::vec3 _downPos{0.0f};
  glm::vec3 _lineDefPos{0.0f};
  bool _isDown = false;

  void KnifeDown();
  void KnifeUp();
  // A death: the trigger goes off first, and the knife rises over animTime seconds.
  void KnifeUp(float animTime);
  void SetTriggerSize(glm::vec3 newSize);
  void SetTriggerSize(glm::vec3 newSize, glm::vec3 offset);

  void start() override;
  // While peeling, the knife is down exactly while the finger is held away from the interface.
  void update() override;

 private:
  void MoveUp(float duration);
};

}  // namespace Tarnwick::Views
