#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SpriteRenderer.h"

namespace eng {

namespace {
const std::string kNoState;

bool isMaterialProperty(AnimatedProperty p) {
  return p == AnimatedProperty::MaterialFloat || p == AnimatedProperty::MaterialColor;
}
}  // namespace

void Animator::awake() { scene().system<AnimatorSystem>().add(*this); }

void Animator::onDestroy() {
  if (auto* system = scene().findSystem<AnimatorSystem>()) system->remove(*this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  if (callbackDepth_ > 0) {
    log::error("animator on '{}': a controller cannot be set from a state callback; ignored", object().name());
    return;
  }
  if (controller_ && current_ >= 0) {
    auto keep = controller_;
    const StateInfo info = infoFor(current_);
    ++callbackDepth_;
    for (const auto& b : keep->state(current_).behaviours) b->onStateExit(*this, info);
    --callbackDepth_;
  }
  controller_ = std::move(controller);
  slots_.clear();
  links_.clear();
  current_ = -1;
  normalized_ = 0.0f;
  pendingState_ = -1;
  if (!controller_) return;
  buildSlots();
  if (controller_->defaultState() >= 0) changeState(controller_->defaultState(), 0.0f);
}

void Animator::buildSlots() {
  links_.resize(static_cast<std::size_t>(controller_->stateCount()));
  for (int s = 0; s < controller_->stateCount(); ++s) {
    const AnimatorState& state = controller_->state(s);
    if (!state.clip) continue;
    StateLinks& links = links_[static_cast<std::size_t>(s)];
    for (const AnimationCurve& curve : state.clip->curves()) {
      const AnimationBinding& b = curve.binding();
      if (!b.valid() || curve.keys().empty()) continue;  // logged when the clip was built
      int slot = -1;
      for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& existing = slots_[i];
        if (existing.path == b.path && existing.property == b.property &&
            existing.materialProperty == b.materialProperty) {
          slot = static_cast<int>(i);
          break;
        }
      }
      if (slot < 0) {
        Slot& fresh = slots_.emplace_back();
        fresh.path = b.path;
        fresh.property = b.property;
        fresh.materialProperty = b.materialProperty;
        slot = static_cast<int>(slots_.size() - 1);
      }
      const int component = componentCount(b.property) == 1 ? AnimationBinding::kAllComponents : b.component;
      links.curves.push_back({&curve, slot, component});
      if (std::find(links.slots.begin(), links.slots.end(), slot) == links.slots.end()) links.slots.push_back(slot);
    }
  }
  for (Slot& slot : slots_) resolve(slot);
}

bool Animator::resolve(Slot& slot) {
  slot.bound = false;
  SceneObject* target = slot.path.empty() ? &object() : object().find(slot.path);
  if (!target) {
    log::warn("animator on '{}': no object at '{}' for its clips to animate; those curves are skipped", object().name(),
              slot.path);
    return false;
  }
  slot.target = target->ref();
  slot.renderer = {};
  slot.rendererKind = RendererKind::None;
  if (isMaterialProperty(slot.property)) {
    if (auto* mesh = target->getBehaviour<MeshRenderer>()) {
      slot.renderer = mesh->ref();
      slot.rendererKind = RendererKind::Mesh;
    } else if (auto* sprite = target->getBehaviour<SpriteRenderer>()) {
      slot.renderer = sprite->ref();
      slot.rendererKind = RendererKind::Sprite;
    } else {
      log::warn("animator on '{}': '{}' has no mesh or sprite renderer for material property '{}'; skipped",
                object().name(), target->name(), slot.materialProperty);
      return false;
    }
  }
  if (slot.property == AnimatedProperty::LocalEulerAngles) slot.eulerHint = target->transform().localEulerAngles();
  glm::vec4 value;
  if (!load(slot, value)) {
    log::warn("animator on '{}': '{}' has no material for property '{}'; skipped", object().name(), target->name(),
              slot.materialProperty);
    return false;
  }
  slot.defaultValue = slot.value = value;
  slot.bound = true;
  return true;
}

Material* Animator::materialOf(const Slot& slot) const {
  Behaviour* renderer = slot.renderer.get();
  if (!renderer) return nullptr;
  if (slot.rendererKind == RendererKind::Mesh) return static_cast<MeshRenderer*>(renderer)->material().get();
  return static_cast<SpriteRenderer*>(renderer)->material().get();
}

bool Animator::load(Slot& slot, glm::vec4& out) {
  SceneObject* target = slot.target.get();
  if (!target) return false;
  Transform& t = target->transform();
  switch (slot.property) {
    case AnimatedProperty::LocalPosition:
      out = glm::vec4(t.localPosition(), 0.0f);
      return true;
    case AnimatedProperty::LocalScale:
      out = glm::vec4(t.localScale(), 0.0f);
      return true;
    case AnimatedProperty::LocalEulerAngles: {
      // Angles read back from a rotation may come out as another triple for the same turn (180 - x, ...),
      // which would throw a one-axis curve's other axes about; keep ours while the rotation is unchanged.
      const float same = std::fabs(glm::dot(Transform::eulerToQuat(slot.eulerHint), t.localRotation()));
      out = glm::vec4(same > 1.0f - 1e-6f ? slot.eulerHint : t.localEulerAngles(), 0.0f);
      return true;
    }
    case AnimatedProperty::Active:
      out = glm::vec4(target->activeSelf() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
      return true;
    case AnimatedProperty::MaterialColor:
      if (slot.materialProperty.empty() && slot.rendererKind == RendererKind::Sprite) {
        auto* sprite = static_cast<SpriteRenderer*>(slot.renderer.get());
        if (!sprite) return false;
        out = sprite->color();
        return true;
      }
      if (Material* m = materialOf(slot)) {
        out = slot.materialProperty.empty() ? m->color() : m->getColor(slot.materialProperty, slot.defaultValue);
        return true;
      }
      return false;
    case AnimatedProperty::MaterialFloat:
      if (Material* m = materialOf(slot)) {
        out = glm::vec4(m->getFloat(slot.materialProperty, slot.defaultValue.x), 0.0f, 0.0f, 0.0f);
        return true;
      }
      return false;
  }
  return false;
}

void Animator::store(Slot& slot, glm::vec4 value) {
  SceneObject* target = slot.target.get();
  if (!target) return;
  Transform& t = target->transform();
  switch (slot.property) {
    case AnimatedProperty::LocalPosition:
      t.setLocalPosition(glm::vec3(value));
      return;
    case AnimatedProperty::LocalScale:
      t.setLocalScale(glm::vec3(value));
      return;
    case AnimatedProperty::LocalEulerAngles:
      t.setLocalEulerAngles(glm::vec3(value));
      slot.eulerHint = glm::vec3(value);
      return;
    case AnimatedProperty::Active: {
      const bool active = value.x >= 0.5f;
      if (target->activeSelf() != active) target->setActive(active);
      return;
    }
    case AnimatedProperty::MaterialColor:
      if (slot.materialProperty.empty() && slot.rendererKind == RendererKind::Sprite) {
        if (auto* sprite = static_cast<SpriteRenderer*>(slot.renderer.get())) sprite->setColor(value);
        return;
      }
      if (Material* m = materialOf(slot)) {
        if (slot.materialProperty.empty())
          m->setColor(value);
        else
          m->setColor(slot.materialProperty, value);
      }
      return;
    case AnimatedProperty::MaterialFloat:
      if (Material* m = materialOf(slot)) m->setFloat(slot.materialProperty, value.x);
      return;
  }
}

void Animator::restoreDefaults() {
  for (Slot& slot : slots_)
    if (slot.bound) store(slot, slot.defaultValue);
}

void Animator::rebind() {
  if (!controller_) return;
  if (callbackDepth_ > 0) {
    log::error("animator on '{}': rebind from a state callback is not supported; ignored", object().name());
    return;
  }
  restoreDefaults();
  for (Slot& slot : slots_)
    if (!slot.bound || !slot.target) resolve(slot);
  if (controller_->defaultState() >= 0) changeState(controller_->defaultState(), 0.0f);
}

void Animator::setSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    log::warn("animator on '{}': speed {} refused; kept {}", object().name(), speed, speed_);
    return;
  }
  speed_ = speed;
}

const std::string& Animator::currentStateName() const {
  return controller_ && current_ >= 0 ? controller_->state(current_).name : kNoState;
}

StateInfo Animator::infoFor(int state) const {
  const AnimatorState& s = controller_->state(state);
  return StateInfo{s.name, state, normalized_, s.length(), s.speed * speed_};
}

StateInfo Animator::currentStateInfo() const { return controller_ && current_ >= 0 ? infoFor(current_) : StateInfo{}; }

void Animator::play(const std::string& stateName, float normalizedTime) {
  if (!controller_) {
    log::warn("animator on '{}': play('{}') with no controller; ignored", object().name(), stateName);
    return;
  }
  const int index = controller_->stateIndex(stateName);
  if (index < 0) {
    log::warn("animator on '{}': no state '{}' to play; ignored", object().name(), stateName);
    return;
  }
  changeState(index, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::replay() {
  ++replays_;
  if (controller_ && current_ >= 0) changeState(current_, 0.0f);
}

void Animator::changeState(int state, float normalizedTime) {
  if (callbackDepth_ > 0) {
    // Asked from inside an enter or exit: finish the change under way first, then make this one.
    pendingState_ = state;
    pendingTime_ = normalizedTime;
    return;
  }
  auto keep = controller_;  // a callback may drop the last other owner
  for (int guard = 0; guard < 16; ++guard) {
    ++callbackDepth_;
    if (current_ >= 0) {
      const StateInfo leaving = infoFor(current_);
      for (const auto& b : keep->state(current_).behaviours) b->onStateExit(*this, leaving);
    }
    current_ = state;
    normalized_ = normalizedTime;
    const StateInfo entering = infoFor(current_);
    for (const auto& b : keep->state(current_).behaviours) b->onStateEnter(*this, entering);
    --callbackDepth_;
    if (pendingState_ < 0) return;
    state = pendingState_;
    normalizedTime = pendingTime_;
    pendingState_ = -1;
  }
  log::error("animator on '{}': state callbacks keep switching states; stopped in '{}'", object().name(),
             currentStateName());
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  if (t.hasExitTime && normalized_ < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    if (c.kind == AnimatorCondition::Kind::Bool) {
      if (getBool(c.parameter) != c.value) return false;
    } else if (!isTriggerSet(c.parameter)) {
      return false;
    }
  }
  return true;
}

const AnimatorTransition* Animator::findTransition() const {
  for (const auto& t : controller_->anyStateTransitions()) {
    if (t.to < 0 || (t.to == current_ && !t.canTransitionToSelf)) continue;
    if (conditionsHold(t)) return &t;
  }
  for (const auto& t : controller_->state(current_).transitions)
    if (t.to >= 0 && conditionsHold(t)) return &t;
  return nullptr;
}

void Animator::sample(int state) {
  const StateLinks& links = links_[static_cast<std::size_t>(state)];
  if (links.curves.empty()) return;
  const float time = controller_->state(state).clip->timeAt(normalized_);
  for (int index : links.slots) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.ready = slot.bound && load(slot, slot.value);
  }
  for (const CurveLink& link : links.curves) {
    Slot& slot = slots_[static_cast<std::size_t>(link.slot)];
    if (!slot.ready) continue;
    const glm::vec4 v = link.curve->evaluate(time);
    if (link.component == AnimationBinding::kAllComponents)
      slot.value = v;
    else
      slot.value[link.component] = v.x;
  }
  for (int index : links.slots) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (slot.ready) store(slot, slot.value);
  }
}

void Animator::step(float deltaSeconds) {
  if (!controller_ || current_ < 0 || !(deltaSeconds > 0.0f)) return;
  auto keep = controller_;
  const int state = current_;
  const AnimatorState& s = keep->state(state);
  normalized_ += deltaSeconds * speed_ * s.speed / s.length();
  sample(state);

  ++callbackDepth_;
  const StateInfo info = infoFor(state);
  for (const auto& b : s.behaviours) b->onStateUpdate(*this, info);
  --callbackDepth_;
  if (pendingState_ >= 0) {  // an update callback called play()
    const int next = pendingState_;
    pendingState_ = -1;
    changeState(next, pendingTime_);
    return;
  }

  if (const AnimatorTransition* t = findTransition()) {
    for (const auto& c : t->conditions)
      if (c.kind == AnimatorCondition::Kind::Trigger) triggers_[c.parameter] = false;
    changeState(t->to, t->destinationOffset);
    sample(current_);
  }
}

}  // namespace eng
