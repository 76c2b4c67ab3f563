// An animator's parameters: named booleans and triggers that its state
// machine reads. Screens and effects are switched by setting them.
#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {

class Animator : public Behaviour {
 public:
  void setBool(const std::string& name, bool value) { bools_[name] = value; }
  bool getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  // A trigger stays set until a transition consumes it (or resetTrigger).
  void setTrigger(const std::string& name) { triggers_[name] = true; ++triggerCounts_[name]; }
  void resetTrigger(const std::string& name) { triggers_[name] = false; }
  bool isTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
  }
  // Plays the current state again from its start. The state machine itself lands with the animation
  // clips; until then a replay is counted so callers and tests can see it happened.
  void replay() { ++replays_; }
  int replayCount() const { return replays_; }

  // How often the trigger has been fired since the animator was made (for diagnostics and tests).
  int triggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, int> triggerCounts_;
  int replays_ = 0;
};

}  // namespace eng
