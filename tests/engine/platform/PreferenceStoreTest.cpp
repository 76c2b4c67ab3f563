/*
 * Checks a store of typed key and value settings that is kept as one JSON file in a folder. The
 * fixture tests write through one store, flush it and read back through a second store on the same
 * folder, so what they see came from the disk and not from memory. Stores made without a folder
 * cover the rules on types and deletion that need no file. Other tests put damaged text in the
 * file's place before a store opens it, or take the folder away before a flush, then look at the
 * disk and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class PreferenceStoreFolder : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is written and closed by the end of the statement,
  // before a store opens it. Binary mode keeps the bytes exactly as given for the later
  // comparisons.
  void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // A file that cannot be opened reads as an empty string, so check that it exists first where
  // missing and empty must differ.
  std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path prefsFile() const { return folder_ / eng::PreferenceStore::kFileName; }

  testsupport::TempFolder temp_{"prefs"};
  const fs::path folder_ = temp_.path();
  // Ready before a test body opens its first store, so messages from loading are captured as well
  // as those from saving.
  testsupport::CapturedLog log_;
};

TEST_F(PreferenceStoreFolder, ValuesSurviveFlushAndReload) {
  // Quotes, backslashes and control characters must be escaped in JSON; the last bytes are a
  // two-byte and a three-byte UTF-8 sequence.
  const std::string awkward = "quote \" backslash \\ newline \n tab \t unicode \xC3\xA9\xE2\x82\xAC";
  {
    eng::PreferenceStore store(folder_);
    store.setInt("min", std::numeric_limits<int>::min());
    store.setInt("max", std::numeric_limits<int>::max());
    store.setFloat("tenth", 0.1f);
    // The smallest positive float, about 1.4e-45. Written with too few digits, or read without
    // subnormals, it would come back as zero.
    store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.setString("text", awkward);
    store.setString("", "empty key");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.isDirty());
  }
  eng::PreferenceStore reloaded(folder_);
  EXPECT_EQ(reloaded.getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(reloaded.getInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(reloaded.getFloat("tenth"), 0.1f);
  EXPECT_EQ(reloaded.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(reloaded.getString("text"), awkward);
  EXPECT_EQ(reloaded.getString(""), "empty key");
  // Types survive too: an int is not readable as a float after the reload.
  EXPECT_EQ(reloaded.getFloat("max", -1.0f), -1.0f);
  // Loading fills the store without counting as a change, and a healthy file logs nothing.
  EXPECT_FALSE(reloaded.isDirty());
  EXPECT_TRUE(log_.text().empty()) << log_.text();
}

TEST(PreferenceStore, EachKeyHasOneTypeAndWrongTypeReadsDefault) {
  eng::PreferenceStore store;
  store.setInt("k", 7);
  EXPECT_EQ(store.getInt("k", 0), 7);
  // No conversion takes place: the default 2.5 comes back, not 7.0.
  EXPECT_EQ(store.getFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("k", "d"), "d");

  // A set replaces the old value together with its type, so the int read below gives -1 and not
  // the earlier 7.
  store.setString("k", "seven");
  EXPECT_EQ(store.getInt("k", -1), -1);
  EXPECT_EQ(store.getString("k"), "seven");

  store.setFloat("k", 7.5f);
  EXPECT_EQ(store.getString("k", "d"), "d");
  EXPECT_EQ(store.getFloat("k"), 7.5f);

  EXPECT_EQ(store.getInt("absent", 42), 42);
  EXPECT_FALSE(store.hasKey("absent"));
}

TEST(PreferenceStore, DeleteKeyAndDeleteAll) {
  eng::PreferenceStore store;
  store.setInt("a", 1);
  store.setString("b", "2");
  store.deleteKey("a");
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_EQ(store.getInt("a", 9), 9);
  EXPECT_TRUE(store.hasKey("b"));
  store.deleteAll();
  EXPECT_FALSE(store.hasKey("b"));
}

TEST(PreferenceStore, InMemoryFlushWritesNothing) {
  eng::PreferenceStore store;
  store.setInt("a", 1);
  EXPECT_TRUE(store.inMemory());
  // With no folder a flush still reports success and clears the dirty state, so callers need no
  // special case.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.isDirty());
  EXPECT_EQ(store.getInt("a"), 1);
}

TEST_F(PreferenceStoreFolder, DeletionsReachTheFile) {
  {
    eng::PreferenceStore store(folder_);
    store.setInt("gone", 1);
    store.setInt("kept", 2);
    ASSERT_TRUE(store.flush());
    store.deleteKey("gone");
    // The deletion alone has to mark the store dirty. Otherwise this call would succeed without
    // writing, and the old file would bring the key back.
    ASSERT_TRUE(store.flushIfDirty());
  }
  eng::PreferenceStore reloaded(folder_);
  EXPECT_FALSE(reloaded.hasKey("gone"));
  EXPECT_EQ(reloaded.getInt("kept"), 2);
}

TEST_F(PreferenceStoreFolder, NothingIsWrittenWithoutAFlush) {
  {
    eng::PreferenceStore store(folder_);
    store.setInt("unsaved", 1);
  }
  // Destroying a store does not save it.
  EXPECT_FALSE(fs::exists(prefsFile()));
  EXPECT_FALSE(eng::PreferenceStore(folder_).hasKey("unsaved"));
}

TEST_F(PreferenceStoreFolder, FlushIfDirtyWritesOnlyAfterChanges) {
  eng::PreferenceStore store(folder_);
  // True means that nothing is left unsaved, not that a file was written.
  EXPECT_TRUE(store.flushIfDirty());
  EXPECT_FALSE(fs::exists(prefsFile())) << "a clean store has nothing to write";

  store.setInt("a", 1);
  ASSERT_TRUE(store.flushIfDirty());
  ASSERT_TRUE(fs::exists(prefsFile()));

  // Taking the file away shows whether a write happens, as one would bring it back. The dirty
  // state decides, not the presence of the file.
  fs::remove(prefsFile());
  EXPECT_TRUE(store.flushIfDirty());
  EXPECT_FALSE(fs::exists(prefsFile())) << "nothing changed since the last flush";

  store.setInt("a", 2);
  ASSERT_TRUE(store.flushIfDirty());
  EXPECT_EQ(eng::PreferenceStore(folder_).getInt("a"), 2);
}

TEST_F(PreferenceStoreFolder, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The rows that hold a key use "a", so a loader that kept part of a rejected file is caught
  // below. 4294967296 is 2^32, which would wrap to 0 in a 32-bit int, and 1e300 fits a double but
  // not a float, which ends near 3.4e38.
  const Case cases[] = {
      {"not JSON", "this is not json"},
      {"truncated", R"({"format": 1, "ints": {"a": 1)"},
      {"empty file", ""},
      {"not an object", "[1, 2, 3]"},
      {"no format", R"({"ints": {"a": 1}})"},
      {"future format", R"({"format": 99, "ints": {"a": 1}})"},
      {"section not an object", R"({"format": 1, "ints": [1]})"},
      {"int holding text", R"({"format": 1, "ints": {"a": "1"}})"},
      {"int holding a fraction", R"({"format": 1, "ints": {"a": 1.5}})"},
      {"int out of range", R"({"format": 1, "ints": {"a": 4294967296}})"},
      {"float out of range", R"({"format": 1, "floats": {"a": 1e300}})"},
      {"string holding a number", R"({"format": 1, "strings": {"a": 1}})"},
      {"key with two types", R"({"format": 1, "ints": {"a": 1}, "strings": {"a": "x"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty folder: a copy left by the case before would push the next one to
    // the name ending in 2.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.clear();
    writeFile(prefsFile(), c.text);

    eng::PreferenceStore store(folder_);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_NE(log_.text().find("damaged"), std::string::npos) << log_.text();

    const fs::path aside = folder_ / "preferences.damaged-1.json";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readFile(aside), c.text);

    // Saving afterwards works and leaves the damaged copy alone.
    store.setInt("b", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(aside), c.text);
    EXPECT_EQ(eng::PreferenceStore(folder_).getInt("b"), 1);
  }
}

TEST_F(PreferenceStoreFolder, SecondDamagedFileDoesNotReplaceTheFirst) {
  writeFile(prefsFile(), "first damage");
  { eng::PreferenceStore store(folder_); }
  // The first copy is still there, so this one must take the next free number.
  writeFile(prefsFile(), "second damage");
  { eng::PreferenceStore store(folder_); }
  EXPECT_EQ(readFile(folder_ / "preferences.damaged-1.json"), "first damage");
  EXPECT_EQ(readFile(folder_ / "preferences.damaged-2.json"), "second damage");
}

TEST_F(PreferenceStoreFolder, FlushFailureIsReportedAndValuesStay) {
  eng::PreferenceStore store(folder_);
  store.setInt("a", 5);
  fs::remove_all(folder_);  // nowhere to write

  EXPECT_FALSE(store.flush());
  EXPECT_NE(log_.text().find("could not save"), std::string::npos) << log_.text();
  EXPECT_EQ(store.getInt("a"), 5);
  // A failed flush must leave the store dirty, or the flushIfDirty below would skip the write and
  // the value would never reach the disk.
  EXPECT_TRUE(store.isDirty());

  fs::create_directories(folder_);
  EXPECT_TRUE(store.flushIfDirty()) << "a later flush retries";
  EXPECT_EQ(eng::PreferenceStore(folder_).getInt("a"), 5);
}

TEST_F(PreferenceStoreFolder, NonFiniteFloatIsSkippedRatherThanBreakingTheFile) {
  {
    eng::PreferenceStore store(folder_);
    // JSON has no way to write NaN. Whatever stood in its place would not read back as a float,
    // and one bad value makes the whole file count as damaged.
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.setFloat("fine", 1.5f);
    ASSERT_TRUE(store.flush());
  }
  eng::PreferenceStore reloaded(folder_);
  EXPECT_FALSE(reloaded.hasKey("nan"));
  EXPECT_EQ(reloaded.getFloat("fine"), 1.5f);
  EXPECT_FALSE(fs::exists(folder_ / "preferences.damaged-1.json"));
}

TEST_F(PreferenceStoreFolder, InvalidUtf8StillSaves) {
  {
    eng::PreferenceStore store(folder_);
    // The bytes FF and FE cannot occur in UTF-8, so this string cannot go into the JSON unchanged.
    store.setString("bad", "ok \xFF\xFE");
    store.setInt("other", 3);
    ASSERT_TRUE(store.flush());
  }
  eng::PreferenceStore reloaded(folder_);
  EXPECT_TRUE(reloaded.hasKey("bad"));
  // Only the valid start is fixed here; what stands in for the bad bytes is left open.
  EXPECT_EQ(reloaded.getString("bad").substr(0, 3), "ok ");
  EXPECT_EQ(reloaded.getInt("other"), 3);
  EXPECT_NE(log_.text().find("UTF-8"), std::string::npos) << log_.text();
}

}  // namespace
