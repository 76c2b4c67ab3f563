// What routines and delayed calls belong to, seen from below the scene: the key they are dropped by, and
// the owner a delayed call is handed back to when it comes due, since only it knows what the name means.
#pragma once

#include <string>

namespace eng {

class RoutineHost {
 public:
  // The delayed call asked for under `name` has come due.
  virtual void runDelayedCall(const std::string& name) = 0;

 protected:
  RoutineHost() = default;
  ~RoutineHost() = default;
  RoutineHost(const RoutineHost&) = default;
  RoutineHost& operator=(const RoutineHost&) = default;
};

}  // namespace eng
