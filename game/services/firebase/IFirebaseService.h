// The game's analytics interface: start the service, then send events by name with whole-number
// parameters. Events logged before the service is ready are dropped, never queued.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwick::Services::Firebase {

struct Parameter {
  std::string name;
  std::int64_t value = 0;
};

class IFirebaseService {
 public:
  virtual ~IFirebaseService() = default;
  virtual void Init() = 0;
  // `parameters` is empty for an event without parameters.
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

}  // namespace Tarnwick::Services::Firebase
