/*
 * Checks how GameUtils keeps session counts, dates, cooldowns and typed values in a preference
 * store, and how it turns doubles into text and back. GameUtils is static, so the fixtures lend it
 * a store and a clock through Bind before a test and take them away afterwards. In-memory tests
 * read store_ directly to pin down the stored form. On-disk tests call Relaunch, which opens a new
 * store over the same folder and so sees just what has already reached disk. The number tests bind
 * nothing and swap the process-wide locale instead.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <locale>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/persistence/GameUtils.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// Counts the given date and time as they stand, with no time zone applied, to match the clock's
// local seconds. 25 March 2024 at 14:07:09 gives 19807 * 86400 + 50829 = 1711375629.
double LocalSeconds(year_month_day date, seconds timeOfDay) {
  return static_cast<double>((sys_days{date}.time_since_epoch() + timeOfDay).count());
}

struct CommaDecimalPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  // The inherited separator is a comma, which would clash with the decimal point above.
  char do_thousands_sep() const override { return '.'; }
};

// std::locale::global returns the locale it replaces, and the destructor puts that one back even
// when an ASSERT leaves the test early. Without this, one test's decimal comma would leak into the
// next.
class ScopedGlobalLocale {
 public:
  explicit ScopedGlobalLocale(const std::locale& locale) : old_(std::locale::global(locale)) {}
  ~ScopedGlobalLocale() { std::locale::global(old_); }

 private:
  std::locale old_;
};

// The locale owns the facet passed with new and deletes it, so nothing here has to free it.
const std::locale& CommaLocale() {
  static const std::locale locale(std::locale::classic(), new CommaDecimalPoint);
  return locale;
}

// GameUtils bound to an in-memory store and a pinned clock; the log is captured.
class GameUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { GameUtils::Bind(&store_, &clock_); }
  // Runs before the fixture's members are destroyed, so GameUtils is not left pointing at a dead
  // store or clock.
  void TearDown() override { GameUtils::Bind(nullptr, nullptr); }

  eng::PreferenceStore store_;
  eng::FixedWallClock clock_{LocalSeconds(2024y / March / 25, 14h + 7min + 9s)};
  testsupport::CapturedLog log_;
};

// The same, with the store on disk so "flushed" can be checked by reopening it.
class GameUtilsOnDiskTest : public GameUtilsTest {
 protected:
  // Simulates quitting without a flush and launching again.
  std::unique_ptr<eng::PreferenceStore> Relaunch() {
    // The previous store is still alive in the calling test, so a flush in its destructor cannot
    // help: a value is found here only if the GameUtils call itself wrote it to disk.
    auto store = std::make_unique<eng::PreferenceStore>(folder_);
    // Replaces the in-memory store bound by SetUp. The caller must hold the returned pointer for
    // as long as it calls GameUtils.
    GameUtils::Bind(store.get(), &clock_);
    return store;
  }

  // Must stay declared above folder_, whose initialiser reads it.
  testsupport::TempFolder temp_{"gameutils"};
  const fs::path folder_ = temp_.path();
};

// With nothing stored the count reads as 1, meaning the launch in progress, so the first increment
// writes 2 and not 1.
TEST_F(GameUtilsOnDiskTest, SessionCountStoresTwoOnFirstLaunchThenThree) {
  auto first = Relaunch();
  EXPECT_EQ(GameUtils::GetCurrentSessionCount(), 1);
  GameUtils::IncrementSessionCount();

  auto second = Relaunch();
  EXPECT_EQ(second->getInt("session_count"), 2);
  GameUtils::IncrementSessionCount();

  auto third = Relaunch();
  EXPECT_EQ(third->getInt("session_count"), 3);
  EXPECT_EQ(GameUtils::GetCurrentSessionCount(), 3);
}

TEST_F(GameUtilsOnDiskTest, LastSessionDayIsFlushed) {
  auto first = Relaunch();
  EXPECT_EQ(GameUtils::GetLastSessionDay(), 0);
  GameUtils::SetLastSessionDay(19807);
  auto second = Relaunch();
  EXPECT_EQ(GameUtils::GetLastSessionDay(), 19807);
}

TEST_F(GameUtilsOnDiskTest, RegisterDateIsWrittenOnceAndKept) {
  auto first = Relaunch();
  EXPECT_EQ(GameUtils::GetRegisterDate(), "");
  GameUtils::SetRegisterDate();
  // The classic culture's date then time; the moment is the clock's local time, not UTC.
  EXPECT_EQ(GameUtils::GetRegisterDate(), "03/25/24 14:07:09");

  // Moves the clock so that an overwrite would show; at the same moment a second write would give
  // identical text.
  clock_.advance(3 * 86400.0);
  auto second = Relaunch();
  GameUtils::SetRegisterDate();
  EXPECT_EQ(GameUtils::GetRegisterDate(), "03/25/24 14:07:09");
}

TEST_F(GameUtilsTest, RegisterDateReadsBackToTheSameSecond) {
  // The text holds two digits of the year, so 68 has to come back as 2068 and 99 as 1999.
  const double moments[] = {
      LocalSeconds(2024y / March / 25, 14h + 7min + 9s),
      LocalSeconds(2001y / December / 31, 23h + 59min + 59s),  // day above 12 catches a day/month swap
      LocalSeconds(2068y / January / 1, 0s),
      LocalSeconds(1999y / February / 28, 12h),
  };
  for (double moment : moments) {
    SCOPED_TRACE(moment);
    // SetRegisterDate keeps a date that is already stored, so without this each later round would
    // read the first moment again.
    store_.deleteAll();
    clock_.set(moment + 0.75);  // the fraction is not part of the text
    GameUtils::SetRegisterDate();
    auto parsed = GameUtils::ParseRegisterDate(GameUtils::GetRegisterDate());
    ASSERT_TRUE(parsed.has_value()) << GameUtils::GetRegisterDate();
    EXPECT_EQ(*parsed, moment);
  }
}

TEST_F(GameUtilsTest, ParseRegisterDateRejectsWhatIsNotADate) {
  // Covers empty text, words, a missing time, a day February lacks, a thirteenth month (which a
  // day-first reader would accept) and trailing text after a valid date.
  for (const char* text :
       {"", "yesterday", "03/25/24", "02/30/24 10:00:00", "13/01/24 10:00:00", "03/25/24 14:07:09 and more"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(GameUtils::ParseRegisterDate(text).has_value());
  }
}

TEST_F(GameUtilsTest, GetDoubleDefaultAppliesOnlyWhenAbsent) {
  EXPECT_EQ(GameUtils::GetDouble("d", 5.0), 5.0);
  EXPECT_EQ(GameUtils::GetDouble("d"), 0.0);
  // A key holding empty text counts as present, so the result is 0 and not the default of 5.
  store_.setString("d", "");
  EXPECT_EQ(GameUtils::GetDouble("d", 5.0), 0.0);
  GameUtils::SetDouble("d", 2.5);
  EXPECT_EQ(store_.getString("d"), "2.5");
  EXPECT_EQ(GameUtils::GetDouble("d", 5.0), 2.5);
}

TEST_F(GameUtilsTest, GetDoubleOfGarbageIsZeroWithOneWarningPerKey) {
  store_.setString("d", "12abc");
  EXPECT_EQ(GameUtils::GetDouble("d", 5.0), 0.0);
  EXPECT_EQ(GameUtils::GetDouble("d", 5.0), 0.0);
  const std::string logged = log_.text();
  // Must come first: if the text were missing, find and rfind would both return npos and the
  // comparison below would pass.
  ASSERT_NE(logged.find("12abc"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("12abc"), logged.rfind("12abc")) << "warned more than once:\n" << logged;
}

TEST_F(GameUtilsTest, GetBoolIsTrueOnlyForOne) {
  EXPECT_TRUE(GameUtils::GetBool("b", true));
  EXPECT_FALSE(GameUtils::GetBool("b", false));
  GameUtils::SetBool("b", true);
  EXPECT_EQ(store_.getInt("b"), 1);
  EXPECT_TRUE(GameUtils::GetBool("b", false));
  GameUtils::SetBool("b", false);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store_.getInt("b", -1), 0);
  EXPECT_FALSE(GameUtils::GetBool("b", true));
  // The key is present, so the default of true does not apply, and 2 is not 1.
  store_.setInt("b", 2);
  EXPECT_FALSE(GameUtils::GetBool("b", true));
}

TEST_F(GameUtilsTest, ActionAvailableFirstTimeStoresNothing) {
  // The last argument is the answer when no stamp exists. True lets the action go ahead without
  // writing a stamp; starting the cooldown is then left to SetActionTime.
  EXPECT_TRUE(GameUtils::IsActionAvailable("spin", 60, true));
  EXPECT_FALSE(store_.hasKey("spin_time"));
  EXPECT_EQ(GameUtils::GetLastActionTimeDiff("spin"), 0);
}

TEST_F(GameUtilsTest, ActionNotAvailableFirstTimeStartsTheCooldown) {
  const double start = clock_.localSecondsSinceEpoch();
  // With false, the first query itself writes the current time as the stamp, so the wait is
  // counted from here.
  EXPECT_FALSE(GameUtils::IsActionAvailable("spin", 60, false));
  EXPECT_EQ(GameUtils::GetActionTime("spin"), start);

  clock_.advance(59.9);
  EXPECT_FALSE(GameUtils::IsActionAvailable("spin", 60, false)) << "59.9 s is 59 whole seconds";
  EXPECT_EQ(GameUtils::GetLastActionTimeDiff("spin"), 59);
  clock_.advance(0.1);
  // Exactly 60 whole seconds is enough; the limit is inclusive.
  EXPECT_TRUE(GameUtils::IsActionAvailable("spin", 60, false));
  EXPECT_EQ(GameUtils::GetActionTime("spin"), start) << "checking must not restart the cooldown";

  GameUtils::SetActionTime("spin");
  // A stamp exists now, so the first-time answer of true is ignored and the fresh cooldown
  // decides.
  EXPECT_FALSE(GameUtils::IsActionAvailable("spin", 60, true));
}

TEST_F(GameUtilsTest, LastActionTimeDiffTruncatesTowardZero) {
  GameUtils::SetActionTime("gift");
  clock_.advance(-0.5);  // the player set the clock back a little
  EXPECT_EQ(GameUtils::GetLastActionTimeDiff("gift"), 0);
  // The clock is now 2.5 s behind the stamp. Truncation gives -2 where rounding down would give
  // -3.
  clock_.advance(-2.0);
  EXPECT_EQ(GameUtils::GetLastActionTimeDiff("gift"), -2);
}

TEST_F(GameUtilsTest, DamagedActionStampDoesNotOverflow) {
  // Now minus -1e300 is about 1e300 seconds, far beyond int, and converting that directly is
  // undefined in C++. The difference is held at the int maximum, so the action is available and
  // the player is not locked out.
  store_.setString("gift_time", "-1e300");
  EXPECT_EQ(GameUtils::GetLastActionTimeDiff("gift"), std::numeric_limits<int>::max());
  EXPECT_TRUE(GameUtils::IsActionAvailable("gift", 60, false));
}

TEST(GameUtilsNumbers, DoubleTextRoundTripsExactlyInAnyDecimalCulture) {
  const double values[] = {0.0,
                           -0.0,
                           1.0 / 3.0,
                           1e-300,
                           1e300,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           0.1 + 0.2,
                           -123456.789};
  for (const std::locale& locale : {std::locale::classic(), CommaLocale()}) {
    ScopedGlobalLocale scoped(locale);
    const char point = std::use_facet<std::numpunct<char>>(locale).decimal_point();
    for (double value : values) {
      const std::string text = GameUtils::DoubleToString(value);
      SCOPED_TRACE(text);
      const char wrongPoint = point == '.' ? ',' : '.';
      EXPECT_EQ(text.find(wrongPoint), std::string::npos);
      // Compares bits because 0.0 == -0.0 is true, and a lost sign would go unnoticed.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(GameUtils::StringToDouble(text)), std::bit_cast<std::uint64_t>(value));
    }
  }
}

TEST(GameUtilsNumbers, DoubleTextIsTheShortestThatRoundTrips) {
  struct Case {
    double value;
    const char* classic;
    const char* comma;
  };
  // 0.1 + 0.2 needs all 17 digits because 0.3 is a different double, while 0.1 must not grow any
  // extra ones.
  const Case cases[] = {
      {0.1, "0.1", "0,1"},         {0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
      {1e300, "1e+300", "1e+300"}, {-0.0, "-0", "-0"},
      {2.5, "2.5", "2,5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtils::DoubleToString(c.value), c.classic);
    // Lives until the end of the loop body, so the next case's classic check runs under the old
    // locale again.
    ScopedGlobalLocale scoped(CommaLocale());
    EXPECT_EQ(GameUtils::DoubleToString(c.value), c.comma);
  }
}

TEST(GameUtilsNumbers, StringToDoubleFollowsTheCulture) {
  EXPECT_EQ(GameUtils::StringToDouble(""), 0.0);
  EXPECT_EQ(GameUtils::StringToDouble("2.5"), 2.5);
  EXPECT_EQ(GameUtils::StringToDouble("2,5"), 0.0) << "a comma is not a decimal point in the classic culture";
  {
    ScopedGlobalLocale scoped(CommaLocale());
    EXPECT_EQ(GameUtils::StringToDouble("2,5"), 2.5);
    EXPECT_EQ(GameUtils::StringToDouble("2.5"), 2.5) << "text written under the classic culture still reads";
    // The decimal comma is accepted but digit grouping is not, so the whole text is refused and
    // gives 0.
    EXPECT_EQ(GameUtils::StringToDouble("1.234,5"), 0.0);
  }
}

}  // namespace
