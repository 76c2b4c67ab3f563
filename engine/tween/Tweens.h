// The tween entry points: one function per thing the game animates, each starting a tween in the
// target's scene and returning its handle. Rules of the road are in TweenManager.h. The interface's
// image tweens stand beside the widget, in ui/ImageTweens.h.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/tween/TweenHandle.h"

namespace eng {

class Behaviour;
class Material;
class Scene;
class SceneObject;
class Transform;

namespace tween {

enum class Space { World, Local };

// Target key: the Transform. They die with its object.
TweenHandle moveTo(Transform& transform, glm::vec3 end, float duration, Space space = Space::World);
// One axis only, so other tweens (or code) may drive the other two meanwhile.
TweenHandle moveXTo(Transform& transform, float end, float duration, Space space = Space::World);
TweenHandle moveYTo(Transform& transform, float end, float duration, Space space = Space::World);
TweenHandle moveZTo(Transform& transform, float end, float duration, Space space = Space::World);
// Local scale.
TweenHandle scaleTo(Transform& transform, glm::vec3 end, float duration);
TweenHandle scaleTo(Transform& transform, float uniformEnd, float duration);
// Local rotation to Euler angles (degrees, as Transform::setLocalEulerAngles), the short way round.
TweenHandle rotateTo(Transform& transform, glm::vec3 eulerDegrees, float duration);
// Local rotation by Euler angles from wherever it is, the whole way: 720 about y is two turns.
TweenHandle rotateBy(Transform& transform, glm::vec3 eulerDegrees, float duration);

// Target key: the Material. They die with `owner` (whose scene runs them) or when the material is released.
TweenHandle materialFloat(std::shared_ptr<Material> material, std::string property, float end, float duration,
                          SceneObject& owner);
// An empty property name is the main colour.
TweenHandle materialColor(std::shared_ptr<Material> material, std::string property, glm::vec4 end, float duration,
                          SceneObject& owner);

// Any value, reached through `get` (read once, at the start) and `set`. Target key: the owner
// (a behaviour's address as a Behaviour*), with which they die; the lambdas may use what it owns.
TweenHandle floatTo(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
TweenHandle floatTo(Behaviour& owner, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
TweenHandle vec3To(SceneObject& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                   glm::vec3 end, float duration);
TweenHandle vec3To(Behaviour& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                   float duration);

// A sequence bound to nothing (its steps still die with their own targets), or to an owner:
// then its target key is the owner and it dies with it.
SequenceHandle sequence(Scene& scene);
SequenceHandle sequence(SceneObject& owner);
SequenceHandle sequence(Behaviour& owner);

// By target key: jump to the end firing callbacks / stop silently. Return how many they touched.
int complete(Scene& scene, const void* target);
int kill(Scene& scene, const void* target);
bool isTweening(Scene& scene, const void* target);

}  // namespace tween
}  // namespace eng
