// What the game controller makes of the save file at launch: first-run defaults, the repairs of an
// older or partial record, catalogue growth, and damaged files falling back to the backup.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "game/persistence/SaveDataFormat.h"
#include "game/shop/EnvironmentController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

// Each repair test stores a record, launches the game on it and compares the controller's fields
// with what was stored. Store has to come before Launch, since the file is read at launch.
class ProgressRepair : public GameHarness {
 protected:
  // Writes through its own SaveFile on the folder and library name the game uses. A failed ASSERT
  // here ends only this helper; the test goes on.
  void Store(const Views::SaveData& record) {
    ASSERT_TRUE(SaveFile(dataDir, content->settings.saveLibraryName).Save(record));
  }
  // A record with its lists present and the two per-peeler ones as long as the catalogue, so a
  // test can spoil one field and see the effect of that alone.
  Views::SaveData Full() {
    Views::SaveData r;
    r.level = 7;
    r.coins = 420;
    r.maxDays = 3;
    r.currentDays = 2;
    r.claimMultiplier = 3;
    r.firstOpen = true;
    r.unlockedPeelers = std::vector<bool>(content->peelers.size(), false);
    r.watchedAdsCount = std::vector<int>(content->peelers.size(), 0);
    r.peeledFruitCounts = std::vector<int>{};
    r.unlockedCafes = std::vector<int>{0, 2};
    return r;
  }
  int skins() const { return static_cast<int>(content->peelers.size()); }
};

TEST_F(ProgressRepair, FirstLaunchWritesDefaultsBeforeTheFirstFrameAndTheNextLaunchLoadsThem) {
  Launch(0);
  // Checked before Frames is called, so the defaults must already be on disk by the end of the
  // launch itself.
  ASSERT_TRUE(std::filesystem::exists(saveFile->MainPath()));
  auto& gc = game();
  EXPECT_EQ(gc.level, 0);
  EXPECT_EQ(gc.coins, 0);
  EXPECT_TRUE(gc.soundOn);
  EXPECT_TRUE(gc.vibOn);
  EXPECT_EQ(gc.claimMultiplier, 2);
  EXPECT_EQ(gc.maxDays, 1);
  EXPECT_EQ(gc.unlockedCafes, std::vector<int>{0});
  EXPECT_EQ(static_cast<int>(gc.unlockedPeelers.size()), skins());
  EXPECT_EQ(static_cast<int>(gc.watchedAdsCount.size()), skins());
  Frames(1);
  // 55 differs from the default of 0, so finding it after the next launch shows that the file was
  // read.
  gc.coins = 55;
  gc.SaveProgress();

  Launch();
  EXPECT_EQ(game().coins, 55);
  EXPECT_TRUE(game().firstOpenComplete);
}

TEST_F(ProgressRepair, StoredValuesBelowTheFloorsAreRaised) {
  struct Case {
    int claimMultiplier, maxDays, currentDays;
    int wantMultiplier, wantMax, wantCurrent;
  };
  // The floors are 2 for the multiplier and 1 for both day counts. The first case is raised in all
  // three fields, the second is kept whole, and in the third only maxDays moves, from -2 to 1.
  for (Case c : {Case{1, 0, 0, 2, 1, 1}, Case{4, 5, 3, 4, 5, 3}, Case{7, -2, 1, 7, 1, 1}}) {
    auto record = Full();
    record.claimMultiplier = c.claimMultiplier;
    record.maxDays = c.maxDays;
    record.currentDays = c.currentDays;
    Store(record);
    prefs.deleteAll();  // no day bookkeeping: the day check starts over at 1
    Launch(0);
    EXPECT_EQ(game().claimMultiplier, c.wantMultiplier);
    EXPECT_EQ(game().maxDays, c.wantMax);
    EXPECT_EQ(game().currentDays, c.wantCurrent);
  }
}

// Values no play can give (a hand-edited file, another build's bug) are put back where play starts, and
// each repair is named in the log once; values play can give are taken as stored.
TEST_F(ProgressRepair, ValuesNoPlayCanGiveAreRepairedAndEachRepairLoggedOnce) {
  struct Case {
    int coins, level, lastCafeIndex;
    int wantCoins, wantLevel, wantCafe;
    std::vector<std::string> repaired;  // the fields named in the log
  };
  // The INT_MIN and INT_MAX rows cover both ends of the range, where careless arithmetic would
  // overflow. In the last row café 3 is kept although Full unlocks only 0 and 2, so being locked
  // is no reason for a repair.
  const Case cases[] = {
      {-1, 7, 2, 0, 7, 2, {"coins"}},
      {INT_MIN, 7, 2, 0, 7, 2, {"coins"}},
      {420, -1, 2, 420, 0, 2, {"level"}},
      {420, INT_MIN, 0, 420, 0, 0, {"level"}},
      {420, 7, 99, 420, 7, 0, {"lastCafeIndex"}},
      {420, 7, -1, 420, 7, 0, {"lastCafeIndex"}},
      {INT_MIN, INT_MIN, INT_MIN, 0, 0, 0, {"coins", "level", "lastCafeIndex"}},
      {0, 0, 0, 0, 0, 0, {}},
      {INT_MAX, INT_MAX, 3, INT_MAX, INT_MAX, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "coins " << c.coins << ", level " << c.level << ", café " << c.lastCafeIndex);
    auto record = Full();
    record.coins = c.coins;
    record.level = c.level;
    record.lastCafeIndex = c.lastCafeIndex;
    Store(record);
    // Drops the messages of earlier cases, so the count below belongs to this launch alone.
    log.clear();
    Launch(2);
    EXPECT_EQ(game().coins, c.wantCoins);
    EXPECT_EQ(game().level, c.wantLevel);
    EXPECT_EQ(game().lastCafeIndex, c.wantCafe);
    EXPECT_EQ(game().envControl->currentSelectedCafe, c.wantCafe);

    const std::string text = log.text();
    int repairs = 0;
    // Counts how often the phrase occurs, one per repair. The row with three INT_MIN values must
    // give 3 and the two rows without repairs 0.
    for (auto at = text.find("no play gives"); at != std::string::npos; at = text.find("no play gives", at + 1))
      ++repairs;
    EXPECT_EQ(repairs, static_cast<int>(c.repaired.size())) << text;
    for (const std::string& field : c.repaired)
      EXPECT_NE(text.find("save: " + field + " of "), std::string::npos) << field << "\n" << text;
    // A bad index must be put right quietly enough that it does not also raise a complaint about
    // an unknown café.
    EXPECT_EQ(text.find("no café with id"), std::string::npos) << text;

    // Reads the file back, because a repair made only in memory would be needed, and logged, again
    // at every launch.
    const Views::SaveData saved = saveFile->Load().data;
    EXPECT_EQ(saved.coins, c.wantCoins);
    EXPECT_EQ(saved.level, c.wantLevel);
    EXPECT_EQ(saved.lastCafeIndex, c.wantCafe);
  }
}

TEST_F(ProgressRepair, MissingCafeListMeansCafeZeroOnly) {
  auto record = Full();
  // Makes the list absent, which is not the same as empty. Full had stored 0 and 2, so a lone 0
  // can only be the default.
  record.unlockedCafes.reset();
  Store(record);
  Launch(0);
  EXPECT_EQ(game().unlockedCafes, std::vector<int>{0});
}

TEST_F(ProgressRepair, ShorterListsGrowWithTheCatalogueAndKeepTheirEntries) {
  auto record = Full();
  // Three entries against a longer catalogue. The new slots go at the end as false and 0, so
  // existing entries keep their index. The checks on back() need a catalogue of more than three
  // peelers; with exactly three, back() would be the stored true.
  record.unlockedPeelers = std::vector<bool>{true, false, true};
  record.watchedAdsCount = std::vector<int>{4, 5, 6};
  Store(record);
  Launch(0);
  auto& gc = game();
  ASSERT_EQ(static_cast<int>(gc.unlockedPeelers.size()), skins());
  EXPECT_TRUE(gc.unlockedPeelers[0]);
  EXPECT_TRUE(gc.unlockedPeelers[2]);
  EXPECT_FALSE(gc.unlockedPeelers.back());
  ASSERT_EQ(static_cast<int>(gc.watchedAdsCount.size()), skins());
  EXPECT_EQ(gc.watchedAdsCount[1], 5);
  EXPECT_EQ(gc.watchedAdsCount.back(), 0);
}

TEST_F(ProgressRepair, LongerListsAreLeftAlone) {
  auto record = Full();
  // Three entries more than the catalogue has. They must survive the launch, since cutting the
  // list would lose stored unlocks.
  record.unlockedPeelers = std::vector<bool>(skins() + 3, true);
  record.watchedAdsCount = std::vector<int>(skins() + 3, 1);
  Store(record);
  Launch(0);
  EXPECT_EQ(static_cast<int>(game().unlockedPeelers.size()), skins() + 3);
}

TEST_F(ProgressRepair, AnyMissingPerItemListRebuildsAllThree) {
  auto record = Full();
  // Filled with true so that a false after the launch proves a rebuild. One absent list is enough
  // to discard this complete one too.
  record.unlockedPeelers = std::vector<bool>(skins(), true);
  record.watchedAdsCount.reset();
  Store(record);
  Launch(0);
  auto& gc = game();
  ASSERT_EQ(static_cast<int>(gc.unlockedPeelers.size()), skins());
  EXPECT_FALSE(gc.unlockedPeelers[0]) << "the stored list was not taken";
  EXPECT_EQ(static_cast<int>(gc.watchedAdsCount.size()), skins());
}

TEST_F(ProgressRepair, DamagedSaveFallsBackToTheBackupAndKeepsTheDamagedFile) {
  Launch();
  game().coins = 10;
  game().SaveProgress();
  game().coins = 20;
  game().SaveProgress();  // the backup now holds 10
  // The game is closed before its file is overwritten from outside.
  Quit();
  { std::ofstream(saveFile->MainPath(), std::ios::binary | std::ios::trunc) << "not a save"; }

  Launch(0);
  EXPECT_EQ(game().coins, 10);
  int damaged = 0;
  // Each comparison adds 0 or 1, so the total is the number of files set aside: exactly one,
  // neither lost nor copied twice.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    damaged += entry.path().filename().string().find("damaged") != std::string::npos;
  EXPECT_EQ(damaged, 1);
  EXPECT_EQ(saveFile->Load().source, SaveSource::Main) << "the restored progress is the save file again";
}

TEST_F(ProgressRepair, DeletingTheSaveGivesFirstRunDefaultsAgain) {
  Launch();
  // Non-zero values are saved first, so the zeros below can't be left over from a game that never
  // changed.
  game().coins = 99;
  game().level = 4;
  game().SaveProgress();
  game().DeleteProgress();
  Launch(0);
  EXPECT_EQ(game().coins, 0);
  EXPECT_EQ(game().level, 0);
  // After the deletion the game counts as never opened, unlike the ordinary second launch in the
  // first test, where this flag is true.
  EXPECT_FALSE(game().firstOpenComplete);
}

}  // namespace
}  // namespace Tarnwick::Testing
