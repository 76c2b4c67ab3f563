// The base of the tests that boot the game: they boot it as the front ends do (app::GameBoot), on what
// a test owns and hands the boot: an in-memory preference store, a pinned wall clock, recording haptics,
// a data folder of the test's own and the ad networks a test asks for. All of it survives a
// "relaunch" like a phone's storage does, and all of it is declared before the boot, so it outlives
// every runtime the boot makes. The log is captured for the whole test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/common/GameBoot.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/scene/GameContent.h"
#include "game/services/ads/AdNetwork.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace Tarnwick::Testing {

class RecordingHaptics : public eng::Haptics {
 public:
  void lightImpact() override { ++light; }
  void mediumImpact() override { ++medium; }
  void vibrate() override { ++vibrations; }
  void vibrate(int) override { ++vibrations; }
  int light = 0, medium = 0, vibrations = 0;
};

class BootedGameTest : public ::testing::Test {
 protected:
  // The wall clock starts at `localSeconds`.
  explicit BootedGameTest(double localSeconds) : clock(localSeconds) {}

  void SetUp() override {
    content = std::make_shared<Scenes::GameContent>(Scenes::GameContent::Load(TARNWICK_CONTENT_DIR));
  }
  void TearDown() override { Quit(); }

  // Makes a network for the next launches to hand the game. It stays alive until the test ends, even
  // when a later one replaces it, since a runtime may still point at it.
  template <typename Network, typename... Args>
  Network& UseAdNetwork(Args&&... args) {
    auto made = std::make_unique<Network>(std::forward<Args>(args)...);
    Network& network = *made;
    adNetworks_.push_back(std::move(made));
    return network;
  }

  // The boot of the next launch, with everything above handed in.
  app::GameBootDef BootDef() {
    app::GameBootDef def = app::DefaultGameBootDef();
    def.content = content;
    def.dataFolder = dataDir;
    def.preferences = &prefs;
    def.clock = &clock;
    def.haptics = &haptics;
    if (!adNetworks_.empty()) def.adNetwork = adNetworks_.back().get();
    return def;
  }
  // One application run; the one before ends first, as a killed application ends.
  void Boot(const app::GameBootDef& def) {
    Quit();
    boot = app::GameBoot::open(def);
    if (!boot) throw std::runtime_error("the game did not boot:\n" + log.text());
  }
  void Quit() { boot.reset(); }

  eng::Runtime& runtime() { return boot->runtime(); }

  testsupport::CapturedLog log;
  testsupport::TempFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  const std::filesystem::path dataDir = folder.path();
  // The designer data the launches share; a test may change it before it launches.
  std::shared_ptr<Scenes::GameContent> content;
  eng::PreferenceStore prefs;
  eng::FixedWallClock clock;
  RecordingHaptics haptics;
  std::vector<std::unique_ptr<Services::AdNetwork>> adNetworks_;
  // Last, so it goes first.
  std::unique_ptr<app::GameBoot> boot;
};

}  // namespace Tarnwick::Testing
