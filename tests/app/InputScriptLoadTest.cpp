// Reading a pointer script from disk: only a regular file of bounded size is read, and what an error
// quotes of the script is cut short, whatever the file holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/common/InputScript.h"

namespace {

namespace fs = std::filesystem;

class InputScriptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-script-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(InputScriptFile, WhatIsNotARegularFileIsRefusedAtOnce) {
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Should a reader wait on the FIFO, a writer arrives after a while and leaves at once, so the test
  // fails rather than hangs.
  std::atomic<bool> finished{false};
  std::thread unblocker([&] {
    for (int i = 0; i < 50 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (finished) return;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  for (const fs::path& path : {fifo, fs::path("/dev/zero"), dir}) {
    SCOPED_TRACE(path.string());
    std::string error;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(app::InputScript::load(path, error));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  finished = true;
  unblocker.join();
}

TEST_F(InputScriptFile, AFileOverTheBoundIsRefusedUnread) {
  const fs::path big = dir / "big.txt";
  { std::ofstream(big) << "10 down 1 2\n"; }
  fs::resize_file(big, app::InputScript::kMaxFileBytes + 1);  // sparse: costs no disk
  std::string error;
  EXPECT_FALSE(app::InputScript::load(big, error));
  EXPECT_NE(error.find("more than the " + std::to_string(app::InputScript::kMaxFileBytes)), std::string::npos) << error;

  // At the bound it is read.
  const fs::path fits = dir / "fits.txt";
  {
    std::ofstream out(fits);
    out << "10 down 1 2\n";
    out << std::string(app::InputScript::kMaxFileBytes - 12 - 7, '#') << "\n20 up\n";
  }
  ASSERT_EQ(fs::file_size(fits), app::InputScript::kMaxFileBytes);
  const auto script = app::InputScript::load(fits, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->events.size(), 2u);
}

TEST_F(InputScriptFile, ALongTokenIsNotEchoedWhole) {
  const std::string token(10u * 1024u * 1024u, 'x');
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"after a tap", "1 up\n5 down 1 2 " + token + "\n"},
      {"after a release", "1 up\n5 up " + token + "\n"},
      {"in place of the action", "1 up\n5 " + token + "\n"},
      {"in place of the frame", "1 up\n" + token + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(app::InputScript::parse(c.text, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);

    const fs::path file = dir / "long.txt";
    { std::ofstream(file) << c.text; }
    EXPECT_FALSE(app::InputScript::load(file, error));
    EXPECT_LT(error.size(), 200u + file.string().size()) << error.substr(0, 200);
  }
  // A short one is still quoted in full, so the message shows what was wrong.
  std::string error;
  EXPECT_FALSE(app::InputScript::parse("5 up now\n", error));
  EXPECT_NE(error.find("'now'"), std::string::npos) << error;
}

}  // namespace
