// Runs an AnimatorController on a scene object: named bool and trigger parameters, the current
// state and its normalised time, and the clips' curves written to the object and its descendants
// each frame in the animation pass (see AnimatorSystem). The pose the clips start from is captured
// when the controller is set, so rebind() can put everything back.
//
// Timing: a frame advances the current state by delta * speed() * the state's speed; then its
// clip is sampled, its behaviours' onStateUpdate run, and at most one transition is taken (the new
// state is sampled at once). A frame with no time (time scale 0) changes nothing. Entering a state
// fires its behaviours' onStateEnter; leaving it, by a transition, play(), rebind() or a new
// controller, fires onStateExit once.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class Material;

class Animator : public Behaviour {
 public:
  // Captures the default pose of everything the controller's clips animate and enters its default
  // state. Null leaves the animator with parameters only. Not allowed from a state callback.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  void setBool(const std::string& name, bool value) { bools_[name] = value; }
  bool getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  // A trigger stays set until a transition consumes it (or resetTrigger).
  void setTrigger(const std::string& name) {
    triggers_[name] = true;
    ++triggerCounts_[name];
  }
  void resetTrigger(const std::string& name) { triggers_[name] = false; }
  bool isTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
  }
  // How often the trigger has been fired since the animator was made (for diagnostics and tests).
  int triggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
  }

  // Switches to the state at once, from `normalizedTime`; an unknown state is logged and ignored.
  void play(const std::string& stateName, float normalizedTime = 0.0f);
  // Plays the current state again from its start.
  void replay();
  // How often replay() was asked for (for diagnostics and tests).
  int replayCount() const { return replays_; }

  float speed() const { return speed_; }
  // Negative or non-numbers are logged and ignored; 0 holds the animation.
  void setSpeed(float speed);
  // Real seconds instead of scaled ones, for things that must move while the game is paused.
  bool unscaledTime() const { return unscaledTime_; }
  void setUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Puts every animated property back to the pose captured with the controller, binds what could
  // not be found then, and starts over in the default state.
  void rebind();

  // Empty when there is no controller (or it has no states).
  const std::string& currentStateName() const;
  int currentStateIndex() const { return current_; }
  float normalizedTime() const { return normalized_; }
  StateInfo currentStateInfo() const;

  // One frame by hand; the AnimatorSystem calls it with the frame's delta.
  void step(float deltaSeconds);

  void awake() override;
  void onDestroy() override;

 private:
  enum class RendererKind { None, Mesh, Sprite };
  // One animated property of one object, shared by every curve that drives it.
  struct Slot {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string materialProperty;
    Ref<SceneObject> target;
    Ref<Behaviour> renderer;
    RendererKind rendererKind = RendererKind::None;
    bool bound = false;
    bool ready = false;  // read this frame, so its curves may write
    glm::vec4 defaultValue{0.0f};
    glm::vec4 value{0.0f};
    glm::vec3 eulerHint{0.0f};  // the angles last written, so a one-axis curve does not see them re-derived
  };
  struct CurveLink {
    const AnimationCurve* curve;
    int slot;
    int component;
  };
  struct StateLinks {
    std::vector<CurveLink> curves;
    std::vector<int> slots;
  };

  void buildSlots();
  bool resolve(Slot& slot);
  bool load(Slot& slot, glm::vec4& out);
  void store(Slot& slot, glm::vec4 value);
  Material* materialOf(const Slot& slot) const;
  void restoreDefaults();

  void sample(int state);
  const AnimatorTransition* findTransition() const;
  bool conditionsHold(const AnimatorTransition& t) const;
  void changeState(int state, float normalizedTime);
  StateInfo infoFor(int state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Slot> slots_;
  std::vector<StateLinks> links_;  // by state index
  int current_ = -1;
  float normalized_ = 0.0f;
  float speed_ = 1.0f;
  bool unscaledTime_ = false;
  int callbackDepth_ = 0;  // inside state behaviour callbacks
  int pendingState_ = -1;  // a play() asked for while a state was changing
  float pendingTime_ = 0.0f;

  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, int> triggerCounts_;
  int replays_ = 0;
};

}  // namespace eng
