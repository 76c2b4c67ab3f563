// Small persistent helpers used all over the game: session counting, the first-launch date, cooldowns of
// timed actions, and doubles and bools kept in the preference store as text and ints.
#pragma once

#include <optional>
#include <string>

namespace eng {
class PreferenceStore;
class WallClock;
}  // namespace eng

// Static so any screen can reach it without wiring; Bind() once at start-up (tests rebind per case).
// Before Bind() the calls work on a throwaway in-memory store and the system clock, with an error logged.
class GameUtils {
 public:
  static void Bind(eng::PreferenceStore* store, const eng::WallClock* clock);

  // "session_count", 1 when absent. Increment flushes, so a crash right after launch still counts it.
  static int GetCurrentSessionCount();
  static void IncrementSessionCount();

  // "register_date": local date and time of the first launch, written once in the current culture's
  // date-and-time pattern. "" when not set yet.
  static std::string GetRegisterDate();
  static void SetRegisterDate();
  // Reads a register date back (same culture as the writer) as local seconds since 1970; nullopt when the
  // text is not a date and time in that pattern.
  static std::optional<double> ParseRegisterDate(const std::string& text);

  static int GetLastSessionDay();
  static void SetLastSessionDay(int day);

  // The bound clock's local seconds since 1970.
  static double GetCurrentTime();

  // Cooldowns: the moment of an action is kept under action + "_time". Neither of these flushes.
  static void SetActionTime(const std::string& action);
  static double GetActionTime(const std::string& action);
  // With a stored moment: whether at least `time` whole seconds have passed since it. Without one:
  // availableFirstTime, and when that is false the cooldown starts now.
  static bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime);
  // Whole seconds (toward zero) since the stored moment; 0 when there is none.
  static int GetLastActionTimeDiff(const std::string& action);

  // Doubles are stored as text (DoubleToString) because the store has only single-precision floats.
  static void SetDouble(const std::string& key, double value);
  static double GetDouble(const std::string& key);
  static double GetDouble(const std::string& key, double defaultValue);
  // Bools are stored as 1/0; any other stored int reads as false.
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);

  // Shortest text that reads back to exactly the same double, with the global locale's decimal point.
  static std::string DoubleToString(double value);
  // 0 for empty text; accepts the global locale's decimal point (and '.'); text that is not a number reads
  // as 0 with a warning.
  static double StringToDouble(const std::string& text);

  // Whether an interface element lies under the pointer, so a tap on a button does not count as a tap on
  // the game area. False when the scene has no event system (headless runs have no interface).
  static bool IsPointerOverUiObject();
};
