/*
 * Reads one kept text as a truth value, a double or a 64-bit integer; text that does not fit gives
 * false or 0. The integer reading falls back on the double one.
 */
#include "sdk/remote_config/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace sdk {

bool ConfigValue::asBool() const {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

double ConfigValue::asDouble() const {
  double value = 0.0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes no leading plus, so "+5" needs this step to read as 5.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return 0.0;
  return value;
}

std::int64_t ConfigValue::asLong() const {
  std::int64_t whole = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
  if (ec == std::errc() && ptr == text.data() + text.size()) return whole;
  const double t = std::trunc(asDouble());
  using L = std::numeric_limits<std::int64_t>;
  // The cast below is undefined out of range, so the ends are caught first: "1e30" gives the
  // maximum, while "-2.9" passes and gives -2.
  if (t <= static_cast<double>(L::min())) return L::min();
  if (t >= static_cast<double>(L::max())) return L::max();
  return static_cast<std::int64_t>(t);
}

}  // namespace sdk
