#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace eng::tween {
namespace {

TweenTarget transformTarget(Transform& t) {
  TweenTarget target = TweenTarget::of(t.object());
  target.key = &t;
  return target;
}

TweenManager& managerOf(Transform& t) { return TweenManager::in(t.object().scene()); }

TweenHandle moveAxis(Transform& t, int axis, float end, float duration, Space space) {
  Transform* tp = &t;
  Tween::Getter get;
  Tween::Setter set;
  if (space == Space::World) {
    get = [tp, axis] { return glm::vec4(tp->position()[axis]); };
    set = [tp, axis](const glm::vec4& v) {
      const Transform* parent = tp->parent();
      glm::vec3 p = tp->localPosition();
      if (!parent) {
        p[axis] = v.x;
        tp->setLocalPosition(p);
        return;
      }
      // One walk up the parents for both the read and the write: this runs every frame.
      const glm::mat4 toWorld = parent->localToWorld();
      glm::vec4 world = toWorld * glm::vec4(p, 1.0f);
      world[axis] = v.x;
      tp->setLocalPosition(glm::vec3(glm::inverse(toWorld) * world));
    };
  } else {
    get = [tp, axis] { return glm::vec4(tp->localPosition()[axis]); };
    set = [tp, axis](const glm::vec4& v) {
      glm::vec3 p = tp->localPosition();
      p[axis] = v.x;
      tp->setLocalPosition(p);
    };
  }
  return managerOf(t).animate(transformTarget(t), std::move(get), std::move(set), glm::vec4(end), duration);
}

// Rotations go through a 0..1 progress; the start orientation, read when the tween starts, is
// kept beside the setter.
TweenHandle rotation(Transform& t, float duration, std::function<glm::quat(const glm::quat&, float)> at) {
  Transform* tp = &t;
  auto start = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
  return managerOf(t).animate(
      transformTarget(t),
      [tp, start] {
        *start = tp->localRotation();
        return glm::vec4(0.0f);
      },
      [tp, start, at = std::move(at)](const glm::vec4& v) { tp->setLocalRotation(at(*start, v.x)); }, glm::vec4(1.0f),
      duration);
}

bool usable(const std::shared_ptr<Material>& material, const char* what) {
  if (!material) log::error("{} tween not started: no material", what);
  return material != nullptr;
}

}  // namespace

TweenHandle moveTo(Transform& t, glm::vec3 end, float duration, Space space) {
  Transform* tp = &t;
  Tween::Getter get;
  Tween::Setter set;
  if (space == Space::World) {
    get = [tp] { return glm::vec4(tp->position(), 0.0f); };
    set = [tp](const glm::vec4& v) { tp->setPosition(glm::vec3(v)); };
  } else {
    get = [tp] { return glm::vec4(tp->localPosition(), 0.0f); };
    set = [tp](const glm::vec4& v) { tp->setLocalPosition(glm::vec3(v)); };
  }
  return managerOf(t).animate(transformTarget(t), std::move(get), std::move(set), glm::vec4(end, 0.0f), duration);
}

TweenHandle moveXTo(Transform& t, float end, float duration, Space space) {
  return moveAxis(t, 0, end, duration, space);
}
TweenHandle moveYTo(Transform& t, float end, float duration, Space space) {
  return moveAxis(t, 1, end, duration, space);
}
TweenHandle moveZTo(Transform& t, float end, float duration, Space space) {
  return moveAxis(t, 2, end, duration, space);
}

TweenHandle scaleTo(Transform& t, glm::vec3 end, float duration) {
  Transform* tp = &t;
  return managerOf(t).animate(
      transformTarget(t), [tp] { return glm::vec4(tp->localScale(), 0.0f); },
      [tp](const glm::vec4& v) { tp->setLocalScale(glm::vec3(v)); }, glm::vec4(end, 0.0f), duration);
}

TweenHandle scaleTo(Transform& t, float uniformEnd, float duration) {
  return scaleTo(t, glm::vec3(uniformEnd), duration);
}

TweenHandle rotateTo(Transform& t, glm::vec3 eulerDegrees, float duration) {
  const glm::quat end = Transform::eulerToQuat(eulerDegrees);
  return rotation(t, duration, [end](const glm::quat& start, float k) { return glm::slerp(start, end, k); });
}

TweenHandle rotateBy(Transform& t, glm::vec3 eulerDegrees, float duration) {
  return rotation(t, duration, [eulerDegrees](const glm::quat& start, float k) {
    return start * Transform::eulerToQuat(eulerDegrees * k);
  });
}

TweenHandle materialFloat(std::shared_ptr<Material> material, std::string property, float end, float duration,
                          SceneObject& owner) {
  if (!usable(material, "material float")) return {};
  Material* m = material.get();
  auto get = [m, property] {
    if (!m->hasFloat(property)) log::warn("material '{}' has no float '{}'; tweening it from 0", m->name(), property);
    return glm::vec4(m->getFloat(property));
  };
  auto set = [m, property](const glm::vec4& v) { m->setFloat(property, v.x); };
  return TweenManager::in(owner.scene())
      .animate(TweenTarget::of(material, owner), std::move(get), std::move(set), glm::vec4(end), duration);
}

TweenHandle materialColor(std::shared_ptr<Material> material, std::string property, glm::vec4 end, float duration,
                          SceneObject& owner) {
  if (!usable(material, "material colour")) return {};
  Material* m = material.get();
  Tween::Getter get;
  Tween::Setter set;
  if (property.empty()) {
    get = [m] { return m->color(); };
    set = [m](const glm::vec4& v) { m->setColor(v); };
  } else {
    get = [m, property] {
      if (!m->hasColor(property))
        log::warn("material '{}' has no colour '{}'; tweening it from white", m->name(), property);
      return m->getColor(property);
    };
    set = [m, property](const glm::vec4& v) { m->setColor(property, v); };
  }
  return TweenManager::in(owner.scene())
      .animate(TweenTarget::of(material, owner), std::move(get), std::move(set), end, duration);
}

namespace {

TweenHandle floatFor(Scene& scene, TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                     float end, float duration) {
  if (!get || !set) {
    log::error("float tween not started: it needs both a getter and a setter");
    return {};
  }
  return TweenManager::in(scene).animate(
      std::move(target), [get = std::move(get)] { return glm::vec4(get()); },
      [set = std::move(set)](const glm::vec4& v) { set(v.x); }, glm::vec4(end), duration);
}

TweenHandle vec3For(Scene& scene, TweenTarget target, std::function<glm::vec3()> get,
                    std::function<void(glm::vec3)> set, glm::vec3 end, float duration) {
  if (!get || !set) {
    log::error("vector tween not started: it needs both a getter and a setter");
    return {};
  }
  return TweenManager::in(scene).animate(
      std::move(target), [get = std::move(get)] { return glm::vec4(get(), 0.0f); },
      [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); }, glm::vec4(end, 0.0f), duration);
}

}  // namespace

TweenHandle floatTo(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration) {
  return floatFor(owner.scene(), TweenTarget::of(owner), std::move(get), std::move(set), end, duration);
}

TweenHandle floatTo(Behaviour& owner, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration) {
  return floatFor(owner.scene(), TweenTarget::of(owner), std::move(get), std::move(set), end, duration);
}

TweenHandle vec3To(SceneObject& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                   glm::vec3 end, float duration) {
  return vec3For(owner.scene(), TweenTarget::of(owner), std::move(get), std::move(set), end, duration);
}

TweenHandle vec3To(Behaviour& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                   float duration) {
  return vec3For(owner.scene(), TweenTarget::of(owner), std::move(get), std::move(set), end, duration);
}

SequenceHandle sequence(Scene& scene) { return TweenManager::in(scene).sequence(); }
SequenceHandle sequence(SceneObject& owner) { return TweenManager::in(owner.scene()).sequence(TweenTarget::of(owner)); }
SequenceHandle sequence(Behaviour& owner) { return TweenManager::in(owner.scene()).sequence(TweenTarget::of(owner)); }

int complete(Scene& scene, const void* target) { return TweenManager::in(scene).complete(target); }
int kill(Scene& scene, const void* target) { return TweenManager::in(scene).kill(target); }
bool isTweening(Scene& scene, const void* target) {
  const TweenManager* m = scene.findSystem<TweenManager>();
  return m && m->isTweening(target);
}

}  // namespace eng::tween
