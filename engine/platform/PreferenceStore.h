// The player's small settings and counters (sound on, session count, cooldown stamps): typed key-value
// pairs kept in memory and written as one JSON file in the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// Each key holds exactly one int, float or string; setting it with another type replaces the old value,
// and reading it as the wrong type gives the caller's default.
//
// Nothing is written behind the caller's back, not even on destruction: a phone usually kills a paused
// game without running destructors, so the front end must call flushIfDirty() when the application is
// paused or quits, and code that must survive a crash (the session counter) calls flush() itself.
//
// Main thread only.
class PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.json";

  // In memory only: flush() succeeds without writing anything. For tests.
  PreferenceStore();

  // Backed by `folder`/preferences.json, loaded now if present. A file that cannot be read or understood
  // is logged, moved aside to preferences.damaged-N.json in the same folder and the store starts empty.
  explicit PreferenceStore(std::filesystem::path folder);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  void setInt(std::string_view key, int value);
  int getInt(std::string_view key, int defaultValue = 0) const;
  void setFloat(std::string_view key, float value);
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  void setString(std::string_view key, std::string value);
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the whole store atomically. On failure the reason is logged, false is returned and the
  // values stay in memory (still dirty) so a later flush can retry.
  bool flush();
  // flush() when anything changed since the last successful flush; true when there was nothing to do.
  bool flushIfDirty();

  bool isDirty() const { return dirty_; }
  bool inMemory() const { return !filePath_; }
  // Empty in memory.
  std::filesystem::path filePath() const { return filePath_.value_or(std::filesystem::path{}); }

 private:
  using Value = std::variant<int, float, std::string>;

  void load();
  void keepDamagedFile(const std::string& reason);

  std::map<std::string, Value, std::less<>> values_;
  std::optional<std::filesystem::path> filePath_;
  bool dirty_ = false;
  // Set when a damaged file could not be moved aside: writing would destroy it, so flushes refuse.
  bool damagedFileInTheWay_ = false;
};

}  // namespace eng
