// The game's view of the remote configuration service: install the built-in defaults, fetch and
// activate the remote values, report the outcome once, and answer typed lookups by key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tarnwick::Services {

// A default as the caller boxes it; the service keeps every value as text and converts on lookup.
using RemoteValue = std::variant<bool, std::int64_t, double, std::string>;
// Keys with their defaults, in the order they were added.
using RemoteDefaults = std::vector<std::pair<std::string, RemoteValue>>;

class IRemoteConfigHandler {
 public:
  virtual ~IRemoteConfigHandler() = default;

  // True once a fetch has completed and its values are active.
  virtual bool IsInitialized() const = 0;
  // Returns at once; the outcome arrives later, on the main thread, through at most one of the callbacks
  // (either may be empty).
  virtual void Initialize(RemoteDefaults defaults, std::function<void()> onInitializeSuccess,
                          std::function<void()> onInitializeFail) = 0;

  virtual bool GetAsBool(const std::string& name) const = 0;
  virtual std::string GetAsString(const std::string& name) const = 0;
  // The value as a 64-bit float truncated toward zero: 2.9 reads as 2, -1.5 as -1.
  virtual int GetAsInt(const std::string& name) const = 0;
  virtual double GetAsDouble(const std::string& name) const = 0;
  virtual std::int64_t GetAsLong(const std::string& name) const = 0;
  // The 64-bit float value narrowed to the nearest 32-bit float.
  virtual float GetAsFloat(const std::string& name) const = 0;
};

}  // namespace Tarnwick::Services
