// The checks on the numbers the command line takes. CLI11's own would take "010" as 8 and
// 99999999999999999999 as the largest number there is, answer "abc" with a range of 309 digits, and
// let "nan" or "1e300" seconds through; these say what would hold and hand CLI11 the number as read
// (they rewrite the text, so they go on an option with transform(), not check()).
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>

namespace app {

// A decimal whole number from `least` to `most` (a leading '+' allowed).
CLI::Validator WholeNumber(long long least, long long most);
CLI::Validator WholeNumberUnsigned(std::uint64_t most);
// A finite number of seconds at most `most`; more than `least`, or from it when `leastAllowed`.
CLI::Validator Seconds(double least, bool leastAllowed, double most);

}  // namespace app
