// The web build's stand-ins for what its C++ library lacks (app/web/compat/LibraryGaps.h) against what
// the standard's own give on a desktop: to_chars' shortest round-trip text, from_chars' reading and
// refusals, bit_cast. Run with node; prints each mismatch, exits 1 if there is any.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Raised only by expect; main turns any non-zero count into exit status 1.
int failures = 0;

// Counts and prints a mismatch without stopping, so one run reports them all.
void expect(bool good, const std::string& what) {
  if (good) return;
  ++failures;
  std::printf("mismatch: %s\n", what.c_str());
}

// to_chars writes no terminating null, so the text ends at result.ptr. A failure gives "error",
// which matches no row of kWritten.
std::string shortest(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return result.ec == std::errc{} ? std::string(buffer, result.ptr) : "error";
}

// What libstdc++'s to_chars prints for each.
struct Written {
  double value;
  const char* text;
};
// With no format given, the shorter of fixed and scientific wins, and fixed wins a tie: 1e15 takes
// 5 characters as "1e+15" against 16 digits, while 0.001 and 1e-03 both take 5, so "0.001" stays.
// 12345678901234567 lies above 2^53, where doubles are 2 or more apart, so it is stored, and
// printed, as ...568.
const Written kWritten[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {1.0, "1"},
    {0.1, "0.1"},
    {123.456, "123.456"},
    {1e10, "1e+10"},
    {1e21, "1e+21"},
    {1e-7, "1e-07"},
    {0.001, "0.001"},
    {1.5e-5, "1.5e-05"},
    {12345678901234567.0, "12345678901234568"},
    {-2.5, "-2.5"},
    {1e100, "1e+100"},
    {5e-324, "5e-324"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {100.0, "100"},
    {1234500.0, "1234500"},
    {0.3, "0.3"},
    {2.0 / 3.0, "0.6666666666666666"},
    {1e15, "1e+15"},
    {123456.0, "123456"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
};

struct Read {
  const char* text;
  bool accepted;
  double value;
  // Characters read before parsing stopped; compared for accepted rows only.
  std::size_t consumed;
};
// Trailing text is no refusal: "0x10" reads as 0 and stops at the x, after 1 character. A leading
// plus or space is refused, and so is "1e999", well formed but beyond a double's range.
const Read kRead[] = {
    {"1.5", true, 1.5, 3}, {"-2e3", true, -2000.0, 4}, {"0.1x", true, 0.1, 3}, {"+1", false, 0, 0},
    {" 1", false, 0, 0},   {"0x10", true, 0.0, 1},     {"", false, 0, 0},      {"abc", false, 0, 0},
    {"-", false, 0, 0},    {"1e999", false, 0, 5},
};

}  // namespace

int main() {
  for (const Written& w : kWritten)
    expect(shortest(w.value) == w.text, "to_chars(" + std::string(w.text) + ") gave " + shortest(w.value));
  char tiny[2];
  expect(std::to_chars(tiny, tiny + sizeof tiny, 123.5).ec == std::errc::value_too_large, "to_chars into 2 bytes");

  for (const Read& r : kRead) {
    const std::string text = r.text;
    // No row expects 42, so a refused read that wrote to value shows up below.
    double value = 42.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool accepted = result.ec == std::errc{};
    expect(accepted == r.accepted, "from_chars(\"" + text + "\") accepted " + std::to_string(accepted));
    if (r.accepted) {
      expect(value == r.value, "from_chars(\"" + text + "\") read " + std::to_string(value));
      expect(static_cast<std::size_t>(result.ptr - text.data()) == r.consumed, "from_chars(\"" + text + "\") length");
    } else {
      expect(value == 42.0, "from_chars(\"" + text + "\") changed the value it refused");
    }
  }
  float single = 0.0f;
  const std::string quarter = "0.25";
  std::from_chars(quarter.data(), quarter.data() + quarter.size(), single);
  expect(single == 0.25f, "from_chars into a float");

  // Exponent 127 shifted left by 23 bits, with sign and fraction zero, is 0x3f800000.
  expect(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast of 1.0f");
  expect(std::bit_cast<double>(std::uint64_t{0x4000000000000000}) == 2.0, "bit_cast to 2.0");
  std::printf("%s\n", failures == 0 ? "library gaps: all as the standard's" : "library gaps: mismatches");
  return failures == 0 ? 0 : 1;
}
