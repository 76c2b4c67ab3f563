// The shared command line read in-process: numbers out of range are refused with what would hold,
// the options that only mean something to the bot need it, and no number a run is given overflows.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/Options.h"

namespace {

// The options can be relied on only while error is empty, so the tests look at error before they
// read a value.
struct Parsed {
  app::Options options;
  std::string error;  // empty: accepted
};

// The line is split at white space with no quoting, so an argument that itself holds a space
// cannot be written here.
Parsed Parse(const std::string& line) {
  Parsed parsed;
  CLI::App cli{"test"};
  app::addOptions(cli, parsed.options);
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  // The first entry stands for the program's name, which CLI11 does not read as an option.
  std::vector<const char*> argv{"tarnwick"};
  // The pointers are taken only after words is complete: a push_back that reallocates would leave
  // earlier c_str() results dangling.
  for (const auto& w : words) argv.push_back(w.c_str());
  try {
    cli.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    parsed.error = e.what();
    // An empty message would read as accepted, so a refusal without words gets a placeholder.
    if (parsed.error.empty()) parsed.error = "(no message)";
  }
  return parsed;
}

// "--autoplay --levels -3" gives "--levels": the option the case is about.
std::string LastOption(const std::string& line) {
  // A negative value has a single dash, so "--frames -5" still gives "--frames". The line must
  // hold a "--", or substr throws.
  const auto at = line.rfind("--");
  return line.substr(at, line.find(' ', at) - at);
}

TEST(CommandLine, NumbersOutOfRangeAreRefusedSayingWhatHolds) {
  struct Case {
    const char* line;
    const char* says;
  };
  // The bot and test ad options come with the switch they depend on, so that the refusal is about
  // the number. NaN has its own cases because it compares false with both bounds, and the twenty
  // nines exceed what 64 bits hold.
  const Case cases[] = {
      {"--frames 0", "a whole number from 1 to 1000000000"},
      {"--frames abc", "a whole number from 1 to 1000000000"},
      {"--frames -5", "a whole number from 1 to 1000000000"},
      {"--frames 2.5", "a whole number from 1 to 1000000000"},
      {"--frames 1e3", "a whole number from 1 to 1000000000"},
      {"--frames 99999999999999999999", "a whole number from 1 to 1000000000"},
      {"--frames 1000000001", "a whole number from 1 to 1000000000"},
      {"--seconds 0", "more than 0 and at most 10000000"},
      {"--seconds -1", "more than 0 and at most 10000000"},
      {"--seconds 1e300", "more than 0 and at most 10000000"},
      {"--seconds nan", "more than 0 and at most 10000000"},
      {"--seconds inf", "more than 0 and at most 10000000"},
      {"--seconds soon", "more than 0 and at most 10000000"},
      {"--autoplay --levels -3", "a whole number from 1 to 1000000"},
      {"--autoplay --levels 0", "a whole number from 1 to 1000000"},
      {"--autoplay --max-attempts 0", "a whole number from 1 to 1000000"},
      {"--test-ads --test-ad-seconds nan", "from 0 to 3600"},
      {"--test-ads --test-ad-seconds 1e300", "from 0 to 3600"},
      {"--test-ads --test-ad-seconds -1", "from 0 to 3600"},
      {"--seed -1", "a whole number from 0 to 18446744073709551615"},
      {"--seed 99999999999999999999", "a whole number from 0 to 18446744073709551615"},
      {"--seed 0x10", "a whole number from 0 to 18446744073709551615"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.line);
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.line << ": " << parsed.error;
    EXPECT_NE(parsed.error.find(LastOption(c.line)), std::string::npos) << c.line << ": " << parsed.error;
    // The limit leaves room for the option and its range but not for an argument echoed in full.
    EXPECT_LT(parsed.error.size(), 160u) << c.line << ": " << parsed.error;
  }
  // What is quoted of a long argument is cut short.
  const Parsed longOne = Parse("--frames " + std::string(100000, '9'));
  // The failure output is cut as well, or a broken limit would print all the nines.
  EXPECT_LT(longOne.error.size(), 160u) << longOne.error.substr(0, 300);
}

TEST(CommandLine, NumbersInRangeAreTakenAsWritten) {
  const Parsed frames = Parse("--frames 010");
  ASSERT_EQ(frames.error, "");
  EXPECT_EQ(frames.options.frames, 10);
  EXPECT_EQ(app::framesToRun(frames.options), 10);

  const Parsed seconds = Parse("--seconds 2.5");
  ASSERT_EQ(seconds.error, "");
  EXPECT_EQ(app::framesToRun(seconds.options), 150);

  const Parsed most = Parse("--seconds 10000000 --seed 18446744073709551615");
  ASSERT_EQ(most.error, "");
  EXPECT_EQ(app::framesToRun(most.options), 600000000);
  EXPECT_EQ(most.options.seed, std::numeric_limits<std::uint64_t>::max());

  const Parsed ads = Parse("--test-ads --test-ad-seconds 0 --autoplay --levels 3 --max-attempts 1");
  ASSERT_EQ(ads.error, "");
  EXPECT_EQ(ads.options.testAdSeconds, 0.0f);
  EXPECT_EQ(ads.options.levels, 3);
  EXPECT_EQ(ads.options.maxAttempts, 1);
}

// Each value is within its range, so only the absent companion option can cause the refusal.
// "requires" is CLI11's own wording for that. For the ad length the other cases here give
// --test-ads as companion, not --autoplay.
TEST(CommandLine, BotOptionsNeedTheBot) {
  for (const char* line : {"--levels 3", "--max-attempts 5", "--test-ad-seconds 1"}) {
    const Parsed parsed = Parse(line);
    EXPECT_NE(parsed.error.find("requires"), std::string::npos) << line << ": " << parsed.error;
  }
}

// Options set in code rather than parsed still give a run of whole frames that can be counted.
TEST(CommandLine, FramesToRunNeverOverflows) {
  // Converting infinity, NaN or a product such as 1e300 * 60 to an integer is undefined in C++, so
  // the limits have to apply before the conversion. Zero and negative lengths must still come out
  // as at least one frame.
  for (double seconds :
       {1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -5.0, 0.0}) {
    app::Options options;
    options.seconds = seconds;
    const long long frames = app::framesToRun(options);
    EXPECT_GE(frames, 1) << seconds;
    EXPECT_LE(frames, app::kMostFrames) << seconds;
  }
}

}  // namespace
