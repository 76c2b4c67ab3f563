// Mutated valid saves through the whole load, as a player's damaged file would meet it: whatever the
// damage, the game starts and plays a claim without a crash or a hang; it takes the record when the bytes
// still decode (with the load's repairs) and the good backup when they do not, and never starts over or
// saves less progress than it loaded. TARNWICK_SAVE_MUTATIONS sets the number of cases (100 by default;
// the fault hunts ran 20,000), TARNWICK_SAVE_MUTATION_SEED the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/Saturating.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/SaveDataFormat.h"
#include "persistence/BinaryFormatterSamples.h"
#include "support/GameHarness.h"
#include "tests/fuzz/FuzzDriverSupport.h"

namespace Tarnwick::Testing {
namespace {

using Views::SaveData;

unsigned long long Setting(const char* name, unsigned long long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

class SaveMutation : public GameHarness {
 protected:
  // Valid saves to damage: the .NET samples, and records of this build at ordinary and extreme values.
  std::vector<fuzz::Bytes> Seeds() {
    const std::string library = content->settings.saveLibraryName;
    std::vector<fuzz::Bytes> seeds = {Views::samples::kMixedRecord, Views::samples::kGrownLists,
                                      Views::samples::kNewRecord};
    SaveData typical = Backup();
    typical.level = 23;
    typical.coins = 4100;
    typical.lastCafeIndex = 1;
    seeds.push_back(Views::EncodeSaveData(typical, library));
    SaveData top = typical;
    top.level = top.coins = top.gameCount = top.claimMultiplier = INT_MAX;
    top.peeledFruitCounts = std::vector<int>(content->fruitPrefabs.size(), INT_MAX);
    seeds.push_back(Views::EncodeSaveData(top, library));
    return seeds;
  }
  // The good record every case keeps as the backup.
  SaveData Backup() {
    SaveData record;
    record.level = 5;
    record.coins = 500;
    record.claimMultiplier = 2;
    record.firstOpen = true;
    record.unlockedPeelers = std::vector<bool>(content->peelers.size(), false);
    record.watchedAdsCount = std::vector<int>(content->peelers.size(), 0);
    record.peeledFruitCounts = std::vector<int>(content->fruitPrefabs.size(), 0);
    record.unlockedCafes = std::vector<int>{0, 1};
    return record;
  }
  void Prepare(const fuzz::Bytes& main) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    SaveFile file(dataDir, content->settings.saveLibraryName);
    ASSERT_TRUE(file.Save(Backup()));
    ASSERT_TRUE(file.Save(Backup()));  // the backup now holds it too
    std::ofstream(dataDir / SaveFile::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(main.data()), static_cast<std::streamsize>(main.size()));
  }
  // Runs one case; false (with a failure recorded) when it went wrong.
  bool RunCase(const fuzz::Bytes& main);
};

bool SaveMutation::RunCase(const fuzz::Bytes& main) {
  Prepare(main);
  const Views::SaveDataDecodeResult decoded = Views::DecodeSaveData(main);
  const SaveData expected = decoded.data ? *decoded.data : Backup();
  log.clear();
  Views::GameController& gc = Launch(2);
  const int loadedLevel = gc.level, loadedCoins = gc.coins;
  EXPECT_EQ(loadedLevel, std::max(expected.level, 0));
  EXPECT_EQ(loadedCoins, std::max(expected.coins, 0));
  EXPECT_EQ(gc.gameCount, SaturatingAdd(expected.gameCount, 1)) << "laying out the first level counts one game";

  const int passed = gc.levelPassCount;
  gc.levelController->DefaultClaim();
  for (int frame = 0; frame < 120 && gc.levelPassCount == passed; ++frame) Frames(1);
  EXPECT_EQ(gc.levelPassCount, passed + 1) << "the claim never paid";
  Frames(40);
  EXPECT_EQ(gc.level, SaturatingAdd(loadedLevel, 1));
  EXPECT_GE(gc.coins, loadedCoins);
  Quit();

  const SaveLoadResult saved = SaveFile(dataDir, content->settings.saveLibraryName).Load();
  EXPECT_EQ(saved.source, SaveSource::Main) << "the game left no readable save";
  EXPECT_GE(saved.data.level, loadedLevel) << "progress lost";
  EXPECT_GE(saved.data.coins, loadedCoins) << "coins lost";
  return !::testing::Test::HasFailure();
}

TEST_F(SaveMutation, MutatedSavesLoadTheirRecordOrTheBackupAndPlayOn) {
  const unsigned long long cases = Setting("TARNWICK_SAVE_MUTATIONS", 100);
  const unsigned long long seed = Setting("TARNWICK_SAVE_MUTATION_SEED", 20261225);
  const std::vector<fuzz::Bytes> seeds = Seeds();
  fuzz::Mutator mutator(seed, SaveFile::kMaxFileBytes);
  int decodable = 0;
  for (unsigned long long i = 0; i < cases; ++i) {
    // Every other case takes a single edit, which often leaves a record that still decodes.
    const fuzz::Bytes main = mutator.Mutate(seeds, i % 2 ? 8 : 1);
    decodable += Views::DecodeSaveData(main).data.has_value();
    if (!RunCase(main)) {
      ADD_FAILURE() << "case " << i << " of seed " << seed << " (" << main.size() << " bytes)\n" << log.text();
      return;
    }
  }
  std::printf("save mutations: %llu cases (seed %llu), %d still decoded, %llu fell back to the backup\n", cases, seed,
              decodable, cases - static_cast<unsigned long long>(decodable));
  EXPECT_GT(decodable, 0);
  EXPECT_LT(static_cast<unsigned long long>(decodable), cases);
}

}  // namespace
}  // namespace Tarnwick::Testing
