// One configuration value as the service keeps it, as text, with the conversions its typed lookups make.
#pragma once

#include <cstdint>
#include <string>

namespace sdk {

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
  std::string text;  // "" for a key the service does not hold
  ValueSource source = ValueSource::Static;

  // "1", "true", "t", "yes", "y", "on" in any case; anything else is false.
  bool asBool() const;
  // The whole text as a number; 0 for text that is not one (or not finite).
  double asDouble() const;
  // Exact for whole-number text; otherwise the double truncated toward zero, saturated.
  std::int64_t asLong() const;
  const std::string& asString() const { return text; }
};

}  // namespace sdk
