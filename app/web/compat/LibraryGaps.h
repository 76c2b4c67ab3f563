// What the web compiler's C++ library (emscripten 3.1.6 ships libc++ 13) lacks of the C++20 library
// the game uses; the web build includes this ahead of every file, so the shared code stays as it is.
#pragma once

#include <cstring>
#include <type_traits>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
// Floating-point from_chars arrived in libc++ 17. This one reads what it reads in the general format:
// no leading space or '+', no hexadecimal, the value untouched when out of range. The web's C library
// runs in the "C" locale, so strtod's decimal point is always '.'.
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  const bool negative = *first == '-';
  const char* digits = negative ? first + 1 : first;
  if (digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n')
    return {first, errc::invalid_argument};
  // The general format has no hexadecimal: "0x10" is the number 0 followed by other text.
  if (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = negative ? -0.0 : 0.0;
    return {digits + 1, errc{}};
  }
  const string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const double read = strtod(copy.c_str(), &end);
  const char* stop = first + (end - copy.c_str());
  if (stop == first) return {first, errc::invalid_argument};
  if (errno == ERANGE && (read == HUGE_VAL || read == -HUGE_VAL || read == 0.0))
    return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  double wide = 0.0;
  const from_chars_result result = from_chars(first, last, wide, format);
  if (result.ec == errc{}) value = static_cast<float>(wide);
  return result;
}

// The shortest form that reads back the same, as the standard's to_chars(value) gives it: the fewest
// significant digits that round-trip, then fixed or scientific notation, whichever is shorter (fixed
// on a tie), the exponent with a sign and at least two digits.
inline to_chars_result to_chars(char* first, char* last, double value) {
  char sci[40];
  if (value != value || value - value != 0.0) {  // NaN or infinite
    snprintf(sci, sizeof sci, "%s%s", signbit(value) ? "-" : "", value != value ? "nan" : "inf");
  } else {
    for (int precision = 0; precision < 17; ++precision) {
      snprintf(sci, sizeof sci, "%.*e", precision, value);
      if (strtod(sci, nullptr) == value) break;
    }
    char* e = strchr(sci, 'e');
    const int exponent = atoi(e + 1);
    string digits;
    for (const char* c = sci; c != e; ++c)
      if (*c >= '0' && *c <= '9') digits += *c;
    const string sign = sci[0] == '-' ? "-" : "";
    string fixed;
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
      fixed = digits + string(static_cast<size_t>(exponent - (count - 1)), '0');
    } else if (exponent >= 0) {
      fixed =
          digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    } else {
      fixed = "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    string scientific = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + "e" +
                        (exponent < 0 ? "-" : "+") + (abs(exponent) < 10 ? "0" : "") + to_string(abs(exponent));
    const string& chosen = fixed.size() <= scientific.size() ? fixed : scientific;
    snprintf(sci, sizeof sci, "%s%s", sign.c_str(), chosen.c_str());
  }
  const size_t size = strlen(sci);
  if (static_cast<size_t>(last - first) < size) return {last, errc::value_too_large};
  memcpy(first, sci, size);
  return {first + size, errc{}};
}
}  // namespace std
#endif
