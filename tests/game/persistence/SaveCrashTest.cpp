// A save interrupted by the process being killed at any moment never leaves the player without
// a loadable save: the loop of saves runs in a child process that is killed at random times.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "game/persistence/SaveFile.h"
#include "support/TempFolder.h"

namespace Tarnwick {
namespace {

constexpr const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

[[noreturn]] void SaveForever(const std::filesystem::path& dir, int firstCoins) {
  SaveFile file(dir, kLibrary);
  Views::SaveData data;
  data.unlockedPeelers = std::vector<bool>(12, false);
  data.peeledFruitCounts = std::vector<int>(8, 3);
  data.watchedAdsCount = std::vector<int>(12, 1);
  data.unlockedCafes = std::vector<int>{0, 1};
  for (int coins = firstCoins;; ++coins) {
    data.coins = coins;
    file.Save(data);
  }
}

TEST(SaveCrash, KillingTheProcessMidSaveAlwaysLeavesALoadableSave) {
  const testsupport::TempFolder folder("crash");
  const std::filesystem::path& dir = folder.path();
  ASSERT_TRUE(SaveFile(dir, kLibrary).Save(Views::SaveData{}));

  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> waitMicros(200, 15000);
  int lastCoins = -1;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir, round * 1000000);
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    SaveFile file(dir, kLibrary);
    const SaveLoadResult loaded = file.Load();
    ASSERT_NE(loaded.source, SaveSource::FirstRun) << "round " << round << ": progress lost";
    EXPECT_TRUE(loaded.setAside.empty()) << "round " << round << ": a torn file was found";
    // The record read back is one that was written, never an older round's once a newer one landed.
    EXPECT_GE(loaded.data.coins, lastCoins);
    lastCoins = loaded.data.coins;
  }
}

}  // namespace
}  // namespace Tarnwick
