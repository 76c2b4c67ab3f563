// Atomic whole-file writes: whatever was left at the temporary names never shows through in the target or
// stops the write, a failed step leaves the old target as it was, and a backup that cannot be refreshed is
// reported while the write itself goes through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "support/FailingFileOps.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-atomic-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path target() const { return folder_ / "data.bin"; }
  fs::path temp() const { return folder_ / "data.bin.tmp"; }
  fs::path backup() const { return folder_ / "data.bin.bak"; }

  static std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // Names in the folder, sorted, other than `keep`.
  std::vector<std::string> namesBesides(std::initializer_list<fs::path> keep) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (std::find(keep.begin(), keep.end(), entry.path()) == keep.end())
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(AtomicFileTest, WhateverIsLeftAtTheTempNameIsReplacedOrSteppedAroundAndNeverWrittenThrough) {
  const fs::path outside = folder_ / "outside.txt";
  struct Leftover {
    const char* name;
    std::function<void()> make;
    bool staysInTheWay;  // a folder holding files is stepped around, not deleted
  };
  const std::vector<Leftover> leftovers = {
      {"a longer file", [&] { writeFile(temp(), std::string(5000, 'x')); }, false},
      {"a second name of another file", [&] { fs::create_hard_link(outside, temp()); }, false},
      {"a link to another file", [&] { fs::create_symlink(outside, temp()); }, false},
      {"an empty folder", [&] { fs::create_directory(temp()); }, false},
      {"a folder holding a file", [&] { fs::create_directories(temp() / "inner"); }, true},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(temp().c_str(), 0644), 0); }, false},
  };
  for (const Leftover& leftover : leftovers) {
    SCOPED_TRACE(leftover.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    writeFile(outside, "not ours");
    writeFile(target(), "old");
    leftover.make();
    for (const std::string content : {"new", "newer"}) {
      const WriteResult written = writeFileAtomically(target(), bytesOf(content));
      ASSERT_TRUE(written.ok) << written.error;
      EXPECT_EQ(readFile(target()), content);
      EXPECT_EQ(fs::symlink_status(target()).type(), fs::file_type::regular);
    }
    EXPECT_EQ(readFile(outside), "not ours");
    if (leftover.staysInTheWay) {
      EXPECT_TRUE(fs::is_directory(temp() / "inner"));
      EXPECT_EQ(namesBesides({target(), outside}), std::vector<std::string>{"data.bin.tmp"});
    } else {
      EXPECT_TRUE(namesBesides({target(), outside}).empty()) << "a temporary file was left behind";
    }
  }
}

TEST_F(AtomicFileTest, AFailedStepLeavesTheOldTargetAndNoTemporaryFile) {
  for (const char* step : {"createExclusive", "write", "sync", "close", "rename"}) {
    SCOPED_TRACE(step);
    writeFile(target(), "old");
    testing::FailingFileOps ops;
    ops.error = ENOSPC;
    ops.fails = [&](const std::string& call, const fs::path&) { return call == step; };
    AtomicWriteOptions options;
    options.fileOps = &ops;
    const WriteResult written = writeFileAtomically(target(), bytesOf("new"), options);
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find(std::strerror(ENOSPC)), std::string::npos) << written.error;
    EXPECT_EQ(readFile(target()), "old");
    EXPECT_TRUE(namesBesides({target()}).empty());
  }
}

TEST_F(AtomicFileTest, ABackupThatCannotBeRefreshedIsReportedAndTheWriteStillGoesThrough) {
  struct Block {
    const char* name;
    std::function<void()> make;
    testing::FailingFileOps::Rule fails;
  };
  const std::vector<Block> blocks = {
      {"a folder holding files at the backup's name", [&] { fs::create_directories(backup() / "inner"); }, {}},
      {"the rename onto the backup fails", [] {},
       [&](const std::string& call, const fs::path& path) { return call == "rename" && path == backup(); }},
      {"neither a link nor a copy can be made", [] {},
       [](const std::string& call, const fs::path&) { return call == "link" || call == "copy"; }},
  };
  for (const Block& block : blocks) {
    SCOPED_TRACE(block.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    writeFile(target(), "old");
    block.make();
    testing::FailingFileOps ops;
    ops.error = EACCES;
    ops.fails = block.fails;
    AtomicWriteOptions options;
    options.backupPath = backup();
    options.fileOps = &ops;
    const WriteResult written = writeFileAtomically(target(), bytesOf("new"), options);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_FALSE(written.backupError.empty());
    EXPECT_EQ(readFile(target()), "new");
    EXPECT_FALSE(fs::is_regular_file(backup()));
    EXPECT_EQ(namesBesides({target(), backup()}), std::vector<std::string>{}) << "staging left behind";
  }

  // A folder holding files at the staging name is stepped around: the backup is refreshed all the same.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  writeFile(target(), "old");
  fs::create_directories(folder_ / "data.bin.bak.tmp" / "inner");
  AtomicWriteOptions options;
  options.backupPath = backup();
  const WriteResult written = writeFileAtomically(target(), bytesOf("new"), options);
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_TRUE(written.backupError.empty()) << written.backupError;
  EXPECT_EQ(readFile(backup()), "old");
  EXPECT_EQ(readFile(target()), "new");
}

}  // namespace
}  // namespace eng
