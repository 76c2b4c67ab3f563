// The one boot of the game: what a definition left empty is the boot's own, what a caller hands in is
// what the game gets, the scene it opens, quitting against being killed, a refused start; and the boot
// the command line asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/common/GameBoot.h"
#include "app/common/OptionsBoot.h"
#include "engine/core/Runtime.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/config/GameSettings.h"
#include "game/persistence/GameUtils.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"
#include "game/services/ads/NoAdNetwork.h"
#include "game/services/ads/TestAdNetwork.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace {

using Tarnwick::Services::AdNetwork;

// Opens the game from a definition and reads the services back from its runtime, comparing
// addresses to see which object the game was given. The definitions here point at a temporary
// folder that outlives the boots, as those are locals of the test bodies and go before the
// fixture's members. The OptionsBoot tests open no game: they check how command-line options turn
// into a definition and an ad network.
class GameBootTest : public ::testing::Test {
 protected:
  // Each call returns a new definition on the same folder, so boots opened one after another in a
  // test share their data.
  app::GameBootDef Def() {
    app::GameBootDef def = app::DefaultGameBootDef();
    def.dataFolder = folder.path();
    return def;
  }
  // Builds a new store over the folder at each call, so the answer comes from the disk and not
  // from values a running boot still holds in memory.
  bool StoredOnDisk(const std::string& key) { return eng::PreferenceStore(folder.path()).hasKey(key); }

  // A refused start returns only null, so the reason has to be read from the log.
  testsupport::CapturedLog log;
  testsupport::TempFolder folder{"boot"};
};

TEST_F(GameBootTest, WhatTheDefinitionLeavesEmptyIsTheBootsOwn) {
  auto boot = app::GameBoot::open(Def());
  ASSERT_NE(boot, nullptr) << log.text();
  eng::Runtime& runtime = boot->runtime();
  EXPECT_NE(runtime.service<eng::Haptics>(), nullptr);
  EXPECT_NE(runtime.service<eng::WallClock>(), nullptr);
  // The cast is null for a missing service as well as for another network, so this proves both
  // that one is registered and which.
  EXPECT_NE(dynamic_cast<Tarnwick::Services::NoAdNetwork*>(runtime.service<AdNetwork>()), nullptr) << "none ships";
  EXPECT_NE(runtime.service<eng::loc::Localization>(), nullptr);
  EXPECT_EQ(runtime.service<const Tarnwick::Config::GameSettings>(), &boot->content().settings);
  EXPECT_EQ(runtime.service<Tarnwick::SaveFile>(), &boot->saveFile());
  EXPECT_EQ(boot->saveFile().MainPath().parent_path(), folder.path());
  EXPECT_EQ(runtime.service<eng::PreferenceStore>(), &boot->preferences());
  EXPECT_EQ(boot->preferences().filePath().parent_path(), folder.path());
  EXPECT_EQ(runtime.activeScene()->buildIndex(), Tarnwick::Scenes::kStartupScene);
}

TEST_F(GameBootTest, WhatTheCallerHandsInIsWhatTheGameGets) {
  // The definition carries only the addresses of these four objects. Declared before the boot,
  // they are destroyed after it.
  eng::PreferenceStore prefs;
  eng::FixedWallClock clock(1773144000.0);
  eng::LoggingHaptics haptics;
  Tarnwick::Services::TestAdNetwork network;
  app::GameBootDef def = Def();
  def.preferences = &prefs;
  def.clock = &clock;
  def.haptics = &haptics;
  def.adNetwork = &network;
  def.firstScene = Tarnwick::Scenes::kGameScene;
  auto boot = app::GameBoot::open(def);
  ASSERT_NE(boot, nullptr) << log.text();
  eng::Runtime& runtime = boot->runtime();
  EXPECT_EQ(runtime.service<eng::PreferenceStore>(), &prefs);
  EXPECT_EQ(&boot->preferences(), &prefs);
  EXPECT_EQ(runtime.service<eng::WallClock>(), &clock);
  EXPECT_EQ(runtime.service<eng::Haptics>(), &haptics);
  EXPECT_EQ(runtime.service<AdNetwork>(), &network);
  EXPECT_EQ(runtime.activeScene()->buildIndex(), Tarnwick::Scenes::kGameScene);
  // No frame runs between the opening and this check, so the date is stored by the time open
  // returns. The fixed clock makes exact equality possible.
  EXPECT_EQ(GameUtils::ParseRegisterDate(prefs.getString("register_date")), clock.localSecondsSinceEpoch())
      << "the game dates its first launch in the store and by the clock handed in";
  // The network outlives the boot, so a listener left registered would point at a destroyed game.
  boot.reset();
  EXPECT_EQ(network.Events(), nullptr) << "the game let go of the network before the boot went";
}

TEST_F(GameBootTest, QuittingFlushesThePreferencesWhileAKilledBootWritesNothingMore) {
  {
    // Leaving this scope destroys the boot without a shutdown, which plays the part of a killed
    // process.
    auto boot = app::GameBoot::open(Def());
    ASSERT_NE(boot, nullptr) << log.text();
    boot->preferences().setInt("killed", 1);
  }
  EXPECT_FALSE(StoredOnDisk("killed"));

  auto boot = app::GameBoot::open(Def());
  ASSERT_NE(boot, nullptr) << log.text();
  boot->preferences().setInt("quit", 1);
  EXPECT_TRUE(boot->shutdown());
  // Checked while the boot is still alive, so the write is the work of shutdown and not of the
  // destructor.
  EXPECT_TRUE(StoredOnDisk("quit"));
  EXPECT_TRUE(boot->shutdown()) << "a second quit has nothing left to do";
}

TEST_F(GameBootTest, UnusableDesignerDataOrDataFolderRefuseTheStartWithTheReason) {
  app::GameBootDef noContent = Def();
  noContent.contentFolder = folder.path() / "no-such-content";
  EXPECT_EQ(app::GameBoot::open(noContent), nullptr);
  EXPECT_TRUE(log.saw("cannot start")) << log.text();

  // Without this, the "cannot start" of the first refusal would satisfy the second check too.
  log.clear();
  { std::ofstream(folder.path() / "a-file") << "not a folder"; }
  app::GameBootDef fileAsFolder = Def();
  fileAsFolder.dataFolder = folder.path() / "a-file";
  EXPECT_EQ(app::GameBoot::open(fileAsFolder), nullptr);
  EXPECT_TRUE(log.saw("cannot start")) << log.text();
}

TEST(OptionsBoot, TheCommandLineSetsTheFoldersTheSeedAndTheAdNetwork) {
  app::Options options;
  options.contentDir = TARNWICK_CONTENT_DIR;
  options.seed = 7;
  // The folder need not exist, as the test only compares paths.
  options.dataDir = "/somewhere/else";
  const app::GameBootDef chosen = app::GameBootDefFromOptions(options).value();
  EXPECT_EQ(chosen.contentFolder, options.contentDir);
  EXPECT_EQ(chosen.seed, 7u);
  EXPECT_EQ(chosen.dataFolder, options.dataDir);
  EXPECT_EQ(app::AdNetworkFromOptions(options), nullptr) << "without --test-ads: the boot's own, none";

  options.testAds = true;
  options.testAdSeconds = 3.5f;
  const auto network = app::AdNetworkFromOptions(options);
  // A borrowed pointer: `network` keeps ownership and must stay in scope while `test` is used.
  const auto* test = dynamic_cast<const Tarnwick::Services::TestAdNetwork*>(network.get());
  ASSERT_NE(test, nullptr);
  EXPECT_FLOAT_EQ(test->VideoSeconds(), 3.5f);
}

TEST(OptionsBoot, ABotWithoutADataFolderPlaysInAFreshOneEachRunRemovedAtTheEnd) {
  app::Options options;
  options.autoplay = true;
  std::filesystem::path firstFolder;
  {
    const app::GameBootDef first = app::GameBootDefFromOptions(options).value();
    // Both definitions are alive at once, so the second cannot simply be given the first one's
    // folder again.
    const app::GameBootDef second = app::GameBootDefFromOptions(options).value();
    ASSERT_TRUE(first.dataFolder && second.dataFolder);
    EXPECT_NE(*first.dataFolder, *second.dataFolder);
    EXPECT_TRUE(std::filesystem::is_empty(*first.dataFolder));
    // The path is copied out because the folder is removed once the definitions are gone; a caller
    // must therefore keep its definition for as long as the run needs the folder.
    firstFolder = *first.dataFolder;
  }
  EXPECT_FALSE(std::filesystem::exists(firstFolder)) << "nothing of a bot's run is left behind";

  options.autoplay = false;
  EXPECT_FALSE(app::GameBootDefFromOptions(options).value().dataFolder) << "a player's run uses the platform's folder";
}

}  // namespace
