#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

AnimatorTransition& AnimatorTransition::whenBool(std::string parameter, bool value) {
  conditions.push_back({AnimatorCondition::Kind::Bool, std::move(parameter), value});
  return *this;
}

AnimatorTransition& AnimatorTransition::whenTrigger(std::string parameter) {
  conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(parameter), true});
  return *this;
}

AnimatorTransition& AnimatorTransition::setExitTime(float normalizedTime) {
  if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) {
    log::error("transition exit time {} is not a normalised time; using 1", normalizedTime);
    normalizedTime = 1.0f;
  }
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorTransition::setDestinationOffset(float normalizedTime) {
  destinationOffset = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
  return *this;
}

AnimatorTransition& AnimatorTransition::setCanTransitionToSelf(bool can) {
  canTransitionToSelf = can;
  return *this;
}

AnimatorState& AnimatorState::addBehaviour(std::shared_ptr<StateMachineBehaviour> behaviour) {
  if (behaviour) behaviours.push_back(std::move(behaviour));
  return *this;
}

AnimatorState& AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  if (AnimatorState* existing = findState(name)) {
    log::error("animator state '{}' added twice; the first is kept", name);
    return *existing;
  }
  if (!std::isfinite(speed) || speed < 0.0f) {
    log::error("animator state '{}' has speed {}; using 1", name, speed);
    speed = 1.0f;
  }
  AnimatorState& state = states_.emplace_back();
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.speed = speed;
  if (defaultState_ < 0) defaultState_ = 0;
  return state;
}

void AnimatorController::setDefaultState(const std::string& name) {
  const int index = stateIndex(name);
  if (index < 0) {
    log::error("default animator state '{}' does not exist; default left as it was", name);
    return;
  }
  defaultState_ = index;
}

AnimatorTransition& AnimatorController::addTransition(const std::string& from, const std::string& to) {
  AnimatorState* source = findState(from);
  const int target = stateIndex(to);
  if (!source || target < 0) {
    log::error("animator transition from '{}' to '{}' names a state that does not exist; it will never be taken", from,
               to);
    return discarded_.emplace_back();
  }
  AnimatorTransition& t = source->transitions.emplace_back();
  t.from = stateIndex(from);
  t.to = target;
  return t;
}

AnimatorTransition& AnimatorController::addAnyStateTransition(const std::string& to) {
  const int target = stateIndex(to);
  if (target < 0) {
    log::error("animator transition from any state to '{}': no such state; it will never be taken", to);
    return discarded_.emplace_back();
  }
  AnimatorTransition& t = anyState_.emplace_back();
  t.to = target;
  return t;
}

AnimatorState* AnimatorController::findState(const std::string& name) {
  const int index = stateIndex(name);
  return index < 0 ? nullptr : &states_[static_cast<std::size_t>(index)];
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
