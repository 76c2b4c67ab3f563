/*
 * Builds CLI11 validators that parse a number strictly, check its range and write it back in plain
 * form. CLI11 takes an empty string from a validator as success and other text as the reason for
 * refusal. The range text is built once and serves both the help and the error.
 */
#include "app/common/NumberChecks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "app/common/QuoteText.h"

namespace app {

namespace {

// The whole text as one number of type T, or false.
template <typename T>
bool ReadAll(const std::string& text, T& value) {
  // from_chars takes no leading '+', so one is skipped; "+-5" keeps its '+' and so fails.
  const char* first = text.data() + (text.size() > 1 && text[0] == '+' && text[1] != '-' ? 1 : 0);
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // Stopping short of the end refuses "12abc", and a number too big for T sets `ec` instead of
  // being clamped.
  return ec == std::errc() && end == last && first != last;
}

// What the help shows beside the option's type, and the error says is wanted.
std::string Between(const std::string& least, const std::string& most) { return least + " to " + most; }

template <typename T>
CLI::Validator Whole(T least, T most) {
  const std::string range = Between(std::to_string(least), std::to_string(most));
  return CLI::Validator(
      [least, most, range](std::string& text) -> std::string {
        T value{};
        if (!ReadAll(text, value) || value < least || value > most)
          return "wants a whole number from " + range + ", not " + quoteShort(text);
        text = std::to_string(value);  // CLI11 would read a leading 0 as octal
        return {};
      },
      range);
}

// 10000000 rather than 1e+07; 2.5 as 2.5.
std::string Shortest(double value) {
  // The bound keeps the cast well inside long long; infinity fails it and goes to to_chars.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so `end` marks the length.
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

CLI::Validator WholeNumber(long long least, long long most) { return Whole(least, most); }

// T is named because the int 0 and `most` would deduce different types.
CLI::Validator WholeNumberUnsigned(std::uint64_t most) { return Whole<std::uint64_t>(0, most); }

CLI::Validator Seconds(double least, bool leastAllowed, double most) {
  const std::string range =
      (leastAllowed ? "from " + Shortest(least) + " to " : "more than " + Shortest(least) + " and at most ") +
      Shortest(most);
  return CLI::Validator(
      [least, leastAllowed, most, range](std::string& text) -> std::string {
        double value = 0.0;
        // from_chars reads "nan" and "inf" as doubles, hence the isfinite test.
        const bool inRange = ReadAll(text, value) && std::isfinite(value) &&
                             (leastAllowed ? value >= least : value > least) && value <= most;
        if (!inRange) return "wants a number of seconds " + range + ", not " + quoteShort(text);
        // "+2.50" is passed on as "2.5".
        text = Shortest(value);
        return {};
      },
      range);
}

}  // namespace app
