#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& b = *behaviour;
  b.object_ = this;
  behaviours_.push_back(std::move(behaviour));
  scene_.registerBehaviour(b);
  if (!activeInHierarchy_) return;
  if (scene_.batching())
    scene_.deferWake(b);
  else
    activateBehaviour(b);
}

void SceneObject::activateBehaviour(Behaviour& b) {
  if (!b.awoken_) {
    b.awoken_ = true;
    scene_.activityChanged();
    b.awake();
  }
  // awake may have switched the object or the behaviour off again.
  if (b.enabled_ && activeInHierarchy_ && !b.enabledCalled_ && b.object_ == this) {
    b.enabledCalled_ = true;
    b.onEnable();
  }
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (markedForDestruction_ && active) return;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_.activityChanged();
  // Index loops: callbacks may add behaviours or children.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour& b = *behaviours_[i];
    if (now) {
      if (scene_.batching())
        scene_.deferWake(b);
      else
        activateBehaviour(b);
      if (!activeInHierarchy_) return;  // a callback switched us off again; that call finished the job
    } else {
      if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.onDisable();
      }
      scene_.routines().stopAll(b.host());
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // cannot become its own descendant

  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();

  auto& from = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& c) { return c.get() == this; });
  if (it == from.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  auto& to = newParent ? newParent->children_ : scene_.roots_;
  to.push_back(std::move(self));
  parent_ = newParent;
  // Its cached world values were worked out under the old parent.
  transform_.invalidate();

  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
    transform_.setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
  }
  refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string::npos) return c.get();
    if (SceneObject* found = c->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace eng
