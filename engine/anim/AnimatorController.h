// The state machine an Animator runs: states (each a clip, or none, at a speed), a default state,
// transitions between them on parameter conditions and exit times, and state behaviours that hear
// when a state is entered, updated and left. A controller is built once and shared, const, by
// every animator that runs it; each animator keeps its own parameters, state and time.
//
// Transitions are instant (no cross-fade). Each frame an animator takes at most one: the any-state
// transitions first, then the current state's, each list in the order added.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

class Animator;

// What a state behaviour is told about the state it is attached to.
struct StateInfo {
  std::string_view name;
  int index = -1;
  // 0 at the start, 1 at the end of one play; keeps counting past 1 (loops, or a held last frame).
  float normalizedTime = 0.0f;
  float length = 1.0f;  // seconds of one play at speed 1
  float speed = 1.0f;   // the state's speed times the animator's
};

// Hooks on a state. One instance serves every animator running the controller, so keep
// per-animator data keyed by the animator, not in members.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void onStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {}
  // Each frame the animator advances while in the state.
  virtual void onStateUpdate(Animator& /*animator*/, const StateInfo& /*state*/) {}
  virtual void onStateExit(Animator& /*animator*/, const StateInfo& /*state*/) {}
};

struct AnimatorCondition {
  enum class Kind { Bool, Trigger };
  Kind kind = Kind::Bool;
  std::string parameter;
  bool value = true;  // what the bool must be
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;

  int from = kAnyState;
  int to = -1;  // -1 only for a transition whose target was not found: never taken
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the state's normalised time reaches it
  // (1 = the end of the clip, 2 = the end of its second loop), and its conditions must hold too.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float destinationOffset = 0.0f;  // normalised time the new state starts at
  // Any-state transitions only: whether one may restart the state it leads to.
  bool canTransitionToSelf = false;

  AnimatorTransition& whenBool(std::string parameter, bool value);
  // The trigger is consumed when this transition is taken.
  AnimatorTransition& whenTrigger(std::string parameter);
  AnimatorTransition& setExitTime(float normalizedTime);
  AnimatorTransition& setDestinationOffset(float normalizedTime);
  AnimatorTransition& setCanTransitionToSelf(bool can);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose and lasts a second
  float speed = 1.0f;
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
  std::deque<AnimatorTransition> transitions;

  AnimatorState& addBehaviour(std::shared_ptr<StateMachineBehaviour> behaviour);
  // Seconds of one play at speed 1.
  float length() const { return clip ? clip->duration() : 1.0f; }
};

class AnimatorController {
 public:
  // The first state added is the default until setDefaultState says otherwise. A name already
  // taken, or a speed that is negative or not a number, is logged and refused (the existing state,
  // or speed 1, is kept). References stay good as more states are added.
  AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1.0f);
  void setDefaultState(const std::string& name);

  // From a named state, or from any state. An unknown state is logged and the transition is
  // handed back but never taken.
  AnimatorTransition& addTransition(const std::string& from, const std::string& to);
  AnimatorTransition& addAnyStateTransition(const std::string& to);

  int stateCount() const { return static_cast<int>(states_.size()); }
  const AnimatorState& state(int index) const { return states_.at(static_cast<std::size_t>(index)); }
  AnimatorState* findState(const std::string& name);
  // -1 when there is none of that name.
  int stateIndex(std::string_view name) const;
  int defaultState() const { return defaultState_; }
  const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

 private:
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> anyState_;
  std::deque<AnimatorTransition> discarded_;
  int defaultState_ = -1;
};

}  // namespace eng
