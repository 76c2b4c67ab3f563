#include "game/persistence/GameUtils.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>
#include <locale>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"

namespace {

constexpr const char* kSessionCountKey = "session_count";
constexpr const char* kRegisterDateKey = "register_date";
constexpr const char* kLastSessionDayKey = "last_session_day";
constexpr const char* kActionTimeSuffix = "_time";
// The culture's date, then its time to the second.
constexpr const char* kDateTimePattern = "%x %X";

eng::PreferenceStore* boundStore = nullptr;
const eng::WallClock* boundClock = nullptr;
// Keys already reported as holding a non-number, so a per-frame read does not flood the log.
std::set<std::string> warnedKeys;

eng::PreferenceStore& Store() {
  if (boundStore) return *boundStore;
  static eng::PreferenceStore fallback;
  static const bool reported = [] {
    eng::log::error("GameUtils used before Bind(); preferences go to a throwaway in-memory store");
    return true;
  }();
  (void)reported;
  return fallback;
}

const eng::WallClock& Clock() {
  if (boundClock) return *boundClock;
  static const eng::SystemWallClock fallback;
  return fallback;
}

std::string ActionKey(const std::string& action) { return action + kActionTimeSuffix; }

char DecimalPoint() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

// A plain (int) cast of an out-of-range double is undefined; a corrupted stamp must not be.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

std::optional<double> ParseDouble(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return 0.0;
  std::string number = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // DoubleToString never writes digit grouping, so both the culture's point and '.' can mean the decimal point.
  if (const char point = DecimalPoint(); point != '.')
    for (char& c : number)
      if (c == point) c = '.';
  std::size_t start = (number[0] == '+' && number.size() > 1 && number[1] != '-') ? 1 : 0;
  double value = 0.0;
  const char* end = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(number.data() + start, end, value);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::string FormatLocalDateTime(double localSeconds) {
  using namespace std::chrono;
  const sys_seconds moment{seconds{std::isfinite(localSeconds) ? static_cast<long long>(std::floor(localSeconds)) : 0}};
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{moment - day};

  std::tm fields{};
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  fields.tm_hour = static_cast<int>(time.hours().count());
  fields.tm_min = static_cast<int>(time.minutes().count());
  fields.tm_sec = static_cast<int>(time.seconds().count());
  fields.tm_wday = static_cast<int>(weekday{day}.c_encoding());
  fields.tm_yday = static_cast<int>((day - sys_days{date.year() / January / 1}).count());

  std::ostringstream out;
  out.imbue(std::locale());
  std::use_facet<std::time_put<char>>(out.getloc())
      .put(std::ostreambuf_iterator<char>(out), out, ' ', &fields, kDateTimePattern,
           kDateTimePattern + std::strlen(kDateTimePattern));
  return out.str();
}

}  // namespace

void GameUtils::Bind(eng::PreferenceStore* store, const eng::WallClock* clock) {
  boundStore = store;
  boundClock = clock;
  warnedKeys.clear();
}

int GameUtils::GetCurrentSessionCount() { return Store().getInt(kSessionCountKey, 1); }

void GameUtils::IncrementSessionCount() {
  Store().setInt(kSessionCountKey, GetCurrentSessionCount() + 1);
  Store().flush();
}

std::string GameUtils::GetRegisterDate() { return Store().getString(kRegisterDateKey, ""); }

void GameUtils::SetRegisterDate() {
  if (!GetRegisterDate().empty()) return;
  Store().setString(kRegisterDateKey, FormatLocalDateTime(GetCurrentTime()));
  Store().flush();
}

std::optional<double> GameUtils::ParseRegisterDate(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale());
  std::ios::iostate state = std::ios::goodbit;
  std::tm fields{};
  std::use_facet<std::time_get<char>>(in.getloc())
      .get(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), in, state, &fields, kDateTimePattern,
           kDateTimePattern + std::strlen(kDateTimePattern));
  if (state & std::ios::failbit) return std::nullopt;

  using namespace std::chrono;
  // time_get checks each field's range but not the calendar (it takes 30 February).
  const year_month_day date{year{fields.tm_year + 1900}, month{static_cast<unsigned>(fields.tm_mon + 1)},
                            day{static_cast<unsigned>(fields.tm_mday)}};
  if (!date.ok()) return std::nullopt;
  const auto moment = sys_days{date} + hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec};
  const auto localSeconds = static_cast<double>(duration_cast<seconds>(moment.time_since_epoch()).count());

  // time_get stops quietly when the text ends early ("03/25/24" leaves the time at midnight) and cultures
  // differ in what it accepts, so only take text that is exactly what the writer makes of that moment.
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos || FormatLocalDateTime(localSeconds) != text.substr(first, last - first + 1))
    return std::nullopt;
  return localSeconds;
}

int GameUtils::GetLastSessionDay() { return Store().getInt(kLastSessionDayKey, 0); }

void GameUtils::SetLastSessionDay(int day) {
  Store().setInt(kLastSessionDayKey, day);
  Store().flush();
}

double GameUtils::GetCurrentTime() { return Clock().localSecondsSinceEpoch(); }

void GameUtils::SetActionTime(const std::string& action) { SetDouble(ActionKey(action), GetCurrentTime()); }

double GameUtils::GetActionTime(const std::string& action) { return GetDouble(ActionKey(action), 0.0); }

bool GameUtils::IsActionAvailable(const std::string& action, int time, bool availableFirstTime) {
  if (Store().hasKey(ActionKey(action))) return TruncateToInt(GetCurrentTime() - GetActionTime(action)) >= time;
  if (availableFirstTime) return true;
  SetActionTime(action);
  return false;
}

int GameUtils::GetLastActionTimeDiff(const std::string& action) {
  if (!Store().hasKey(ActionKey(action))) return 0;
  return TruncateToInt(GetCurrentTime() - GetActionTime(action));
}

void GameUtils::SetDouble(const std::string& key, double value) { Store().setString(key, DoubleToString(value)); }

double GameUtils::GetDouble(const std::string& key) { return GetDouble(key, 0.0); }

double GameUtils::GetDouble(const std::string& key, double defaultValue) {
  const std::string text = Store().getString(key, DoubleToString(defaultValue));
  if (auto value = ParseDouble(text)) return *value;
  if (warnedKeys.insert(key).second)
    eng::log::warn("preferences: \"{}\" holds \"{}\", which is not a number; reading it as 0", key, text);
  return 0.0;
}

void GameUtils::SetBool(const std::string& key, bool value) { Store().setInt(key, value ? 1 : 0); }

bool GameUtils::GetBool(const std::string& key, bool defaultValue) {
  return Store().getInt(key, defaultValue ? 1 : 0) == 1;
}

std::string GameUtils::DoubleToString(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc{} ? end : buffer);
  if (const char point = DecimalPoint(); point != '.')
    for (char& c : text)
      if (c == '.') c = point;
  return text;
}

double GameUtils::StringToDouble(const std::string& text) {
  if (auto value = ParseDouble(text)) return *value;
  eng::log::warn("\"{}\" is not a number; reading it as 0", text);
  return 0.0;
}
