// Starting and stopping the game the same way in every front end: the designer data, the data
// folder, the preference store, the clock, the save file, the ad network and the other services the
// runtime hands to the game, the scenes; and at the end the pause the scenes save on and the last
// preference flush.
#pragma once

#include <filesystem>
#include <memory>

#include "app/common/Options.h"
#include "engine/core/Runtime.h"
#include "engine/loc/Localization.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameContent.h"

namespace eng {
class AudioOutput;
class Haptics;
}  // namespace eng

namespace Tarnwick::Services {
class AdNetwork;
}

namespace app {

class BotDataFolder;

class GameBoot {
 public:
  // Loads the designer data and opens the data folder; null, with the reason logged, when either is
  // unusable (the process should then exit with code 2).
  static std::unique_ptr<GameBoot> open(const Options& options);
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  eng::Runtime& runtime() { return *runtime_; }
  eng::PreferenceStore& preferences() { return preferences_; }
  const Tarnwick::Scenes::GameContent& content() const { return *content_; }
  const std::filesystem::path& dataFolder() const { return folder_; }

  // Hands the front end's devices to the runtime (they must outlive shutdown(); `audio` may be
  // null: the game is then silent) and loads the start-up scene.
  void start(eng::Haptics& haptics, eng::AudioOutput* audio);
  // The interface language asked for on the command line; empty: the system's. Before start().
  void setLanguage(std::string language) { language_ = std::move(language); }
  // Quitting: the scenes hear the application pause, the runtime ends, the preference store is
  // flushed. False when the preferences could not be written. Safe to call twice.
  bool shutdown();

 private:
  GameBoot(std::shared_ptr<Tarnwick::Scenes::GameContent> content, std::filesystem::path folder);

  // First, so it goes last: the folder is removed once everything that writes in it has finished.
  std::unique_ptr<BotDataFolder> botFolder_;
  std::shared_ptr<Tarnwick::Scenes::GameContent> content_;
  std::filesystem::path folder_;
  eng::PreferenceStore preferences_;
  eng::SystemWallClock clock_;
  Tarnwick::SaveFile saveFile_;
  // None ships; --test-ads swaps in the test network. Declared before the runtime, which must go first.
  std::unique_ptr<Tarnwick::Services::AdNetwork> adNetwork_;
  std::unique_ptr<eng::Runtime> runtime_;
  eng::loc::Localization phrases_;
  std::string language_;
  std::filesystem::path contentDir_;
  std::uint64_t seed_ = 1;
  bool flushed_ = false;
};

}  // namespace app
