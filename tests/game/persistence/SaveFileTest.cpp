/*
 * Runs SaveFile against real files in a temporary folder and compares what is on disk byte for
 * byte with encoded records. A save goes through a temporary file, refreshes the backup from the
 * file in place and then renames the new file over it; a load tries the main file, then the
 * backup, and moves unusable files aside. FailingFileOps makes chosen steps fail, and the captured
 * log shows what was reported. Tests that loop over cases empty the folder and the log themselves,
 * because the fixture is set up once per test and not once per case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileOps.h"
#include "game/persistence/SaveDataFormat.h"
#include "game/persistence/SaveFile.h"
#include "support/CapturedLog.h"
#include "support/FailingFileOps.h"
#include "support/TempFolder.h"

namespace Tarnwick {
namespace {

namespace fs = std::filesystem;
using Views::SaveData;
using Bytes = std::vector<std::uint8_t>;

const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Derives each value from the level, so the contents of a file tell which save wrote it: record(1)
// has 100 coins and the counts 1 and 2, record(2) has 200 and the counts 2 and 3.
SaveData record(int level) {
  SaveData data;
  data.level = level;
  data.coins = level * 100;
  data.unlockedPeelers = std::vector<bool>{true, level % 2 == 0};
  data.peeledFruitCounts = std::vector<std::int32_t>{level, level + 1};
  return data;
}

// A fresh data folder per test, removed afterwards; the log is captured.
class SaveFileTest : public ::testing::Test {
 protected:
  // A test may leave the folder read-only; the folder must still go.
  void TearDown() override { fs::permissions(folder_, fs::perms::owner_all); }

  // The file names are spelled out rather than asked of SaveFile, so a change of name, which would
  // orphan existing saves, fails these tests.
  fs::path main() const { return folder_ / "mirelake.vesk"; }
  fs::path backup() const { return folder_ / "mirelake.vesk.bak"; }

  // A file that cannot be opened gives an empty vector, the same as an empty file; where the
  // difference matters, the tests check existence separately.
  static Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // The stream is a temporary and closes at the end of the statement, so the bytes can be read
  // back by the next line.
  static void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Uses the library name the tests also hand to SaveFile; with another one the byte comparisons
  // would fail although the record is the same.
  static Bytes encoded(const SaveData& data) { return Views::EncodeSaveData(data, kLibrary); }

  // Files in the folder whose names start with `prefix`.
  std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    // Matches at the start of the name only, so "mirelake.vesk.damaged-" does not pick up
    // "mirelake.vesk.bak.damaged-" files. Directory order is unspecified, hence the sort before
    // returning.
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }

  // Two good saves: main holds record(2), the backup record(1).
  void saveTwice() {
    // This SaveFile is gone when the helper returns, so the one a test creates next starts like a
    // new session that knows nothing about the files. It also uses the ordinary file operations,
    // which keeps injected failures out of the setup.
    SaveFile file(folder_, kLibrary);
    ASSERT_TRUE(file.Save(record(1)));
    ASSERT_TRUE(file.Save(record(2)));
  }

  // The folder path is initialized from temp_, so temp_ has to be declared first. TearDown runs
  // before these members are destroyed, which gives the permissions back in time for the folder's
  // removal.
  testsupport::TempFolder temp_{"save"};
  const fs::path folder_ = temp_.path();
  testsupport::CapturedLog log_;
};

TEST_F(SaveFileTest, FirstRunWhenThereIsNoFile) {
  SaveFile file(folder_, kLibrary);
  const SaveLoadResult loaded = file.Load();
  EXPECT_EQ(loaded.source, SaveSource::FirstRun);
  EXPECT_EQ(loaded.data, SaveData{});
  EXPECT_TRUE(loaded.setAside.empty());
  // Loading must not create anything, neither an initial save nor a temporary file.
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SaveFileTest, SavedRecordLoadsBackAndKeepsThePreviousAsBackup) {
  saveTwice();
  EXPECT_EQ(readFile(main()), encoded(record(2)));
  EXPECT_EQ(readFile(backup()), encoded(record(1)));
  EXPECT_TRUE(filesStartingWith("mirelake.vesk.tmp").empty());

  // A second object reads the files, so the result comes from disk and not from anything the
  // saving object remembered.
  SaveFile file(folder_, kLibrary);
  const SaveLoadResult loaded = file.Load();
  EXPECT_EQ(loaded.source, SaveSource::Main);
  EXPECT_EQ(loaded.data, record(2));
}

// Covers damage at different depths: no bytes, half a stream, bytes that are no stream, a size one
// byte over the limit, and a stream that parses but holds another class.
TEST_F(SaveFileTest, DamagedMainIsKeptAsideAndTheBackupUsed) {
  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
  };
  const std::vector<Damage> damages = {
      {"empty", [](const fs::path& p) { writeFile(p, {}); }},
      {"cut short",
       [](const fs::path& p) {
         Bytes bytes = readFile(p);
         bytes.resize(bytes.size() / 2);
         writeFile(p, bytes);
       }},
      {"garbage", [](const fs::path& p) { writeFile(p, Bytes(64, 0xA5)); }},
      {"far too large", [](const fs::path& p) { writeFile(p, Bytes(SaveFile::kMaxFileBytes + 1, 0)); }},
      {"a different record",
       [](const fs::path& p) {
         Bytes bytes = readFile(p);
         const std::string name = Views::kSaveDataClassName;
         auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
         // Replaces the last letter of the class name, so "SaveData" becomes "SaveDatX". The
         // length stays the same and the stream still parses, which leaves the name as the sole
         // reason to refuse it.
         at[name.size() - 1] = 'X';
         writeFile(p, bytes);
       }},
  };
  for (const Damage& damage : damages) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.clear();
    saveTwice();
    damage.apply(main());
    // Taken before the load, which moves the file away; it is compared later to show that the
    // damaged bytes were kept unchanged.
    const Bytes damagedBytes = readFile(main());

    SaveFile file(folder_, kLibrary);
    const SaveLoadResult loaded = file.Load();
    EXPECT_EQ(loaded.source, SaveSource::Backup) << damage.name;
    EXPECT_EQ(loaded.data, record(1)) << damage.name;
    EXPECT_FALSE(fs::exists(main())) << damage.name;
    ASSERT_EQ(loaded.setAside.size(), 1u) << damage.name;
    // Compares the reported paths with what is in the folder, so a file that was moved but not
    // reported, or the reverse, fails.
    EXPECT_EQ(filesStartingWith("mirelake.vesk.damaged-"), loaded.setAside) << damage.name;
    EXPECT_EQ(readFile(loaded.setAside[0]), damagedBytes) << damage.name;
    EXPECT_NE(log_.text().find("unusable"), std::string::npos) << damage.name;
  }
}

TEST_F(SaveFileTest, BytesAfterTheEndRecordAreLeftOutWithAWarningAndTheRecordKept) {
  // The last tail is a complete record of level 12, so the decoder must stop after the first
  // record and not take the last one it can find.
  const std::vector<Bytes> tails = {{0}, {1, 2, 3, 4, 5}, encoded(record(12))};
  for (const Bytes& tail : tails) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.clear();
    saveTwice();
    Bytes bytes = encoded(record(7));
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    writeFile(main(), bytes);

    SaveFile file(folder_, kLibrary);
    const SaveLoadResult loaded = file.Load();
    EXPECT_EQ(loaded.source, SaveSource::Main) << tail.size();
    EXPECT_EQ(loaded.data, record(7)) << tail.size();
    EXPECT_TRUE(loaded.setAside.empty()) << tail.size();
    EXPECT_TRUE(filesStartingWith("mirelake.vesk.damaged-").empty()) << tail.size();
    const std::string warning = std::to_string(tail.size()) + " bytes after its end record";
    EXPECT_NE(log_.text().find(warning), std::string::npos) << log_.text();

    // The next save writes the record alone; the file with the tail becomes the backup.
    ASSERT_TRUE(file.Save(record(8)));
    EXPECT_EQ(readFile(main()), encoded(record(8)));
    // The backup is the old file as it was, tail included; it is not decoded and written anew.
    EXPECT_EQ(readFile(backup()), bytes);
  }
}

// The load has moved the damaged main file away, so the save finds no file to turn into a backup.
// It must then leave the existing backup alone: main becomes record(3) while the backup stays at
// record(1).
TEST_F(SaveFileTest, NextSaveAfterABackupLoadKeepsThatBackup) {
  saveTwice();
  writeFile(main(), Bytes(10, 1));
  SaveFile file(folder_, kLibrary);
  ASSERT_EQ(file.Load().source, SaveSource::Backup);
  ASSERT_TRUE(file.Save(record(3)));
  EXPECT_EQ(readFile(main()), encoded(record(3)));
  EXPECT_EQ(readFile(backup()), encoded(record(1)));
}

TEST_F(SaveFileTest, BothDamagedStartsFreshAndKeepsBoth) {
  saveTwice();
  // Different filler bytes identify the two files afterwards and so pin the order of setAside:
  // main first, then the backup.
  writeFile(main(), Bytes(8, 1));
  writeFile(backup(), Bytes(8, 2));
  SaveFile file(folder_, kLibrary);
  const SaveLoadResult loaded = file.Load();
  EXPECT_EQ(loaded.source, SaveSource::FirstRun);
  EXPECT_EQ(loaded.data, SaveData{});
  ASSERT_EQ(loaded.setAside.size(), 2u);
  EXPECT_EQ(readFile(loaded.setAside[0]), Bytes(8, 1));
  EXPECT_EQ(readFile(loaded.setAside[1]), Bytes(8, 2));
  EXPECT_EQ(filesStartingWith("mirelake.vesk.bak.damaged-").size(), 1u);
}

TEST_F(SaveFileTest, RepeatedDamageNeverOverwritesAnEarlierDamagedFile) {
  SaveFile file(folder_, kLibrary);
  for (std::uint8_t round = 1; round <= 3; ++round) {
    // There is no backup in this test, so each load falls through to a first run after moving the
    // file aside.
    writeFile(main(), Bytes(5, round));  // within the same second, so the names need more than the time
    EXPECT_EQ(file.Load().source, SaveSource::FirstRun);
  }
  const auto kept = filesStartingWith("mirelake.vesk.damaged-");
  ASSERT_EQ(kept.size(), 3u);
  std::vector<Bytes> contents;
  for (const auto& path : kept) contents.push_back(readFile(path));
  // The order of the names need not follow the order of the rounds, so the contents are sorted
  // before the comparison.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<Bytes>{Bytes(5, 1), Bytes(5, 2), Bytes(5, 3)}));
}

TEST_F(SaveFileTest, UnreadableMainIsSetAsideToo) {
  saveTwice();
  fs::remove(main());
  // A folder at the save's name exists but cannot be read as a file. It has to be moved aside
  // whole, with its contents, rather than deleted or taken for a first run.
  fs::create_directories(main() / "junk");
  SaveFile file(folder_, kLibrary);
  const SaveLoadResult loaded = file.Load();
  EXPECT_EQ(loaded.source, SaveSource::Backup);
  ASSERT_EQ(loaded.setAside.size(), 1u);
  EXPECT_TRUE(fs::is_directory(loaded.setAside[0] / "junk"));
}

// Fails one step of the save at a time. Whichever step it is, main must still hold record(2), no
// temporary file may remain and Save must report false.
TEST_F(SaveFileTest, FailedWriteLeavesTheOldFilesIntact) {
  for (const char* step : {"createExclusive", "write", "sync", "close", "rename"}) {
    SCOPED_TRACE(step);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.clear();
    saveTwice();
    // Declared before the SaveFile that is given its address, so it is destroyed after it.
    eng::testing::FailingFileOps ops;
    ops.error = EACCES;
    // The backup's own path is exempt, so in the rename case the rename onto the backup works and
    // the one onto main fails. That is why the backup has moved on to record(2) in that case.
    ops.fails = [&](const std::string& call, const fs::path& path) { return call == step && path != backup(); };
    SaveFile file(folder_, kLibrary, &ops);
    EXPECT_FALSE(file.Save(record(3)));
    // Confirms that the named step was reached; a misspelled step name would otherwise inject
    // nothing.
    EXPECT_GT(ops.failures, 0);
    EXPECT_EQ(readFile(main()), encoded(record(2)));
    // Only the last step comes after the backup is refreshed, from the file that stays in place.
    EXPECT_EQ(readFile(backup()), encoded(record(std::string(step) == "rename" ? 2 : 1)));
    EXPECT_TRUE(filesStartingWith("mirelake.vesk.tmp").empty());
    EXPECT_NE(log_.text().find("Could not save progress"), std::string::npos);
  }
}

// Counts matches in the log text, which is how the tests tell one message from one per save. The
// search resumes one character after each match, so overlapping matches count as well.
static int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(SaveFileTest, ASaveErrorIsLoggedWhenItStartsAndWhenItEndsNotOnEverySave) {
  saveTwice();
  eng::testing::FailingFileOps ops;
  ops.error = ENOSPC;
  // Captured by reference, so changing it later fills or frees the disk for the same SaveFile. The
  // object has to be the same because the count of failed saves must carry over between calls.
  bool full = true;
  ops.fails = [&](const std::string& call, const fs::path&) { return full && call == "write"; };
  SaveFile file(folder_, kLibrary, &ops);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(file.Save(record(3 + i)));
  EXPECT_EQ(occurrences(log_.text(), "Could not save progress"), 1) << log_.text();
  EXPECT_NE(log_.text().find(std::strerror(ENOSPC)), std::string::npos) << log_.text();

  full = false;
  EXPECT_TRUE(file.Save(record(20)));
  EXPECT_TRUE(file.Save(record(21)));
  // The seven failures from the loop appear in one line on the first save that works; the second
  // good save adds nothing.
  EXPECT_EQ(occurrences(log_.text(), "again, after 7 failed saves"), 1) << log_.text();
  EXPECT_EQ(readFile(main()), encoded(record(21)));
  EXPECT_EQ(readFile(backup()), encoded(record(20)));

  full = true;  // a new spell of trouble is worth a new line
  EXPECT_FALSE(file.Save(record(22)));
  EXPECT_FALSE(file.Save(record(23)));
  // The log was not cleared, so 2 is the total: one line from the first spell and one from this
  // one, although two saves failed here.
  EXPECT_EQ(occurrences(log_.text(), "Could not save progress"), 2) << log_.text();
}

// What the game itself names (the temporary files beside the save and its backup) it may clear, or step
// around when a folder holding files is in the way; before, such a folder failed every save for good.
TEST_F(SaveFileTest, StaleTemporaryPathsNeverStopSavingOrTheBackup) {
  // Target of the link case below. A save that wrote through the link would replace these three
  // bytes, so they are checked after the saves.
  const fs::path outside = folder_ / "notes.txt";
  struct Stale {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Stale> stale = {
      {"an empty folder at the save's temp file", [&] { fs::create_directories(folder_ / "mirelake.vesk.tmp"); }},
      {"a folder with files at the save's temp file",
       [&] { fs::create_directories(folder_ / "mirelake.vesk.tmp" / "junk"); }},
      {"a link at the save's temp file", [&] { fs::create_symlink(outside, folder_ / "mirelake.vesk.tmp"); }},
      {"a long leftover temp file", [&] { writeFile(folder_ / "mirelake.vesk.tmp", Bytes(70000, 0xEE)); }},
      {"a folder with files at the backup's temp file",
       [&] { fs::create_directories(folder_ / "mirelake.vesk.bak.tmp" / "junk"); }},
  };
  // The obstacle is made after the two good saves, so it meets a folder that already has a main
  // file and a backup. Three saves in a row show that getting past it works repeatedly, and they
  // leave main at 5 and the backup at 4.
  for (const Stale& s : stale) {
    SCOPED_TRACE(s.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.clear();
    writeFile(outside, Bytes(3, 'n'));
    saveTwice();
    s.make();
    SaveFile file(folder_, kLibrary);
    for (int level = 3; level <= 5; ++level) ASSERT_TRUE(file.Save(record(level)));
    EXPECT_EQ(readFile(main()), encoded(record(5)));
    EXPECT_EQ(readFile(backup()), encoded(record(4)));
    EXPECT_EQ(readFile(outside), Bytes(3, 'n'));
    // "Could not" begins both the save message and the backup message, so this rules out either
    // one.
    EXPECT_EQ(log_.text().find("Could not"), std::string::npos) << log_.text();
  }
}

TEST_F(SaveFileTest, ABackupThatCannotBeRefreshedIsLoggedOnceAndTheSavesGoOn) {
  struct Block {
    const char* name;
    // This case puts a real obstacle on disk and leaves fails empty; the other two have no
    // obstacle and use a rule instead.
    bool folderAtBackup;
    eng::testing::FailingFileOps::Rule fails;
  };
  const std::vector<Block> blocks = {
      {"a folder holding files at the backup's name", true, {}},
      {"the rename onto the backup fails", false,
       [this](const std::string& call, const fs::path& path) { return call == "rename" && path == backup(); }},
      {"neither a link nor a copy can be made", false,
       [](const std::string& call, const fs::path& path) {
         // Both calls are refused because either could produce the new backup; with one left open,
         // the refresh would still succeed.
         return (call == "link" || call == "copy") && path.string().find(".bak") != std::string::npos;
       }},
  };
  for (const Block& block : blocks) {
    SCOPED_TRACE(block.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.clear();
    saveTwice();
    if (block.folderAtBackup) {
      fs::remove(backup());
      fs::create_directories(backup() / "junk");
    }
    eng::testing::FailingFileOps ops;
    ops.error = EACCES;
    bool blocked = true;
    ops.fails = [&](const std::string& call, const fs::path& path) {
      // The rule is tested before the call, since calling an empty std::function throws.
      return blocked && block.fails && block.fails(call, path);
    };
    SaveFile file(folder_, kLibrary, &ops);
    // Six saves succeed while the backup stands still. It therefore keeps record(1), the last one
    // it received, instead of being lost or half replaced.
    for (int level = 3; level <= 8; ++level) ASSERT_TRUE(file.Save(record(level)));
    EXPECT_EQ(readFile(main()), encoded(record(8)));
    EXPECT_EQ(occurrences(log_.text(), "Could not refresh the backup"), 1) << log_.text();
    if (!block.folderAtBackup) {
      EXPECT_EQ(readFile(backup()), encoded(record(1)));
    }

    blocked = false;
    if (block.folderAtBackup) fs::remove_all(backup());
    // The refresh takes the file in place before this save, so the backup jumps from record(1) to
    // record(8), and the recovery is logged once.
    ASSERT_TRUE(file.Save(record(9)));
    EXPECT_EQ(readFile(backup()), encoded(record(8)));
    EXPECT_EQ(occurrences(log_.text(), "Refreshed the backup"), 1) << log_.text();
  }
}

// Without a load first, nothing has moved the folder out of the way. The save must fail rather
// than remove it or pass it on to the backup, which stays at record(1).
TEST_F(SaveFileTest, SavingOverADirectoryFailsWithoutTouchingIt) {
  saveTwice();
  fs::remove(main());
  fs::create_directories(main() / "keep");
  SaveFile file(folder_, kLibrary);
  EXPECT_FALSE(file.Save(record(3)));
  EXPECT_TRUE(fs::is_directory(main() / "keep"));
  EXPECT_EQ(readFile(backup()), encoded(record(1)));
}

TEST_F(SaveFileTest, SavingIntoAMissingFolderFails) {
  SaveFile file(folder_ / "not-there", kLibrary);
  EXPECT_FALSE(file.Save(record(1)));
  // The folder must not be created as a side effect; its absence is reported as a failed save.
  EXPECT_FALSE(fs::exists(folder_ / "not-there"));
  EXPECT_NE(log_.text().find("Could not save progress"), std::string::npos);
}

TEST_F(SaveFileTest, SavingIntoAReadOnlyFolderFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  saveTwice();
  // Read and search permission remain, so the existing files can be opened but no temporary file
  // can be created beside them.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  SaveFile file(folder_, kLibrary);
  EXPECT_FALSE(file.Save(record(3)));
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(readFile(main()), encoded(record(2)));
}

TEST_F(SaveFileTest, DeleteRemovesTheSaveAndTheNextLoadStartsFresh) {
  saveTwice();
  SaveFile file(folder_, kLibrary);
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(fs::exists(main()));
  // The backup holds the erased progress; it goes too, so a later damaged file cannot bring it back.
  EXPECT_FALSE(fs::exists(file.BackupPath()));
  // Deleting twice has to succeed, so a caller need not check first whether a save exists.
  EXPECT_TRUE(file.Delete());  // nothing left to delete is not an error
  EXPECT_EQ(file.Load().source, SaveSource::FirstRun);
}

// A damaged file that cannot be moved aside (the move fails) stays where it is; the next save must still
// leave the good backup alone, whether or not this session loaded first.
TEST_F(SaveFileTest, ADamagedMainThatCouldNotBeSetAsideNeverBecomesTheBackup) {
  for (const bool loadFirst : {true, false}) {
    SCOPED_TRACE(loadFirst ? "after a load" : "without a load");
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    saveTwice();
    writeFile(main(), Bytes(12, 7));
    eng::testing::FailingFileOps ops;
    ops.error = EACCES;
    // Refuses both link and rename towards a set-aside name, since either could move the file
    // there. Other paths are untouched, so the save itself goes through.
    ops.fails = [](const std::string& call, const fs::path& path) {
      return (call == "link" || call == "rename") && path.string().find(".damaged-") != std::string::npos;
    };
    SaveFile file(folder_, kLibrary, &ops);
    if (loadFirst) {
      const SaveLoadResult loaded = file.Load();
      ASSERT_EQ(loaded.source, SaveSource::Backup);
      ASSERT_TRUE(loaded.setAside.empty());
    }
    // The damaged file cannot be moved away, so the new save replaces it, and its twelve bytes are
    // kept nowhere. What must survive is record(1) in the backup.
    ASSERT_TRUE(file.Save(record(3)));
    EXPECT_GT(ops.failures, 0);
    EXPECT_EQ(readFile(main()), encoded(record(3)));
    EXPECT_EQ(readFile(backup()), encoded(record(1))) << "the damaged file became the backup";
    EXPECT_TRUE(filesStartingWith("mirelake.vesk.damaged-").empty());
    // From then on the file in place is one this session wrote, and it backs up as usual.
    ASSERT_TRUE(file.Save(record(4)));
    EXPECT_EQ(readFile(backup()), encoded(record(3)));
  }
}

// Here moving aside works, so the save has to examine the existing file on its own and keep it
// under a damaged name. Skipping that check would copy the damaged bytes over record(1), the one
// good record left.
TEST_F(SaveFileTest, FirstSaveOfASessionDoesNotTurnADamagedFileIntoTheBackup) {
  saveTwice();
  writeFile(main(), Bytes(12, 7));
  SaveFile file(folder_, kLibrary);  // no Load() first
  ASSERT_TRUE(file.Save(record(3)));
  EXPECT_EQ(readFile(main()), encoded(record(3)));
  EXPECT_EQ(readFile(backup()), encoded(record(1)));
  const auto kept = filesStartingWith("mirelake.vesk.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFile(kept[0]), Bytes(12, 7));
}

}  // namespace
}  // namespace Tarnwick
