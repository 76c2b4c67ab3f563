// Starting and stopping the game the same way in every front end and every test: the designer data,
// the data folder, the preference store, the clock, the save file, the ad network and the other
// services the runtime hands to the game, the scenes; and at the end the pause the scenes save on and
// the last preference flush.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameScenes.h"
#include "game/services/ads/NoAdNetwork.h"

namespace eng {
class AudioOutput;
}

namespace app {

class BotDataFolder;

// Everything a boot is made of. Start from DefaultGameBootDef() and set what differs. A pointer left
// null is filled by the boot with its own; whatever the caller hands in must outlive the boot.
struct GameBootDef {
  // The designer data: loaded from `contentFolder` unless `content` is given (tests load it once and
  // may change it between launches). The phrases always come from `contentFolder`.
  std::filesystem::path contentFolder;
  std::shared_ptr<const Tarnwick::Scenes::GameContent> content;
  // The save file's folder (and that of the boot's own preference store); unset: the platform's.
  std::optional<std::filesystem::path> dataFolder;
  // A folder made for this run alone (a bot given no --data-dir): removed when the boot ends.
  std::shared_ptr<BotDataFolder> temporaryDataFolder;
  // Null: a store of the boot's own in the data folder.
  eng::PreferenceStore* preferences = nullptr;
  // Null: the system's clock and time zone.
  eng::WallClock* clock = nullptr;
  // Null: the vibrations are only logged.
  eng::Haptics* haptics = nullptr;
  // Null: the game is silent.
  eng::AudioOutput* audio = nullptr;
  // Null: the one `makeAdNetwork` makes from the loaded content and the seed; with neither, none.
  Tarnwick::Services::AdNetwork* adNetwork = nullptr;
  std::function<std::unique_ptr<Tarnwick::Services::AdNetwork>(const Tarnwick::Scenes::GameContent&, std::uint64_t)>
      makeAdNetwork;
  // The interface language; empty: the system's.
  std::string language;
  std::uint64_t seed = 1;
  // The scenes the runtime knows; empty: the game's own. The scene loaded first.
  std::function<void(eng::Runtime&, std::shared_ptr<const Tarnwick::Scenes::GameContent>)> registerScenes;
  int firstScene = Tarnwick::Scenes::kStartupScene;
  // Further services (back ends a front end or a test brings) handed to the runtime before the first
  // scene loads; whatever they point at must outlive the boot.
  std::function<void(eng::Runtime&)> provideServices;
};

// The shipped content folder, the platform's data folder, every service the boot's own, seed 1.
GameBootDef DefaultGameBootDef();

class GameBoot {
 public:
  // Loads the designer data, opens the data folder, hands the runtime its services and loads the
  // first scene. Null, with the reason logged, when the data or the folder is unusable (a front end
  // should then exit with code 2).
  static std::unique_ptr<GameBoot> open(const GameBootDef& def);
  // Without shutdown() first this is the application killed: the runtime goes, nothing more is saved.
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  eng::Runtime& runtime() { return *runtime_; }
  eng::PreferenceStore& preferences() { return *preferences_; }
  Tarnwick::SaveFile& saveFile() { return saveFile_; }
  const Tarnwick::Scenes::GameContent& content() const { return *content_; }
  const std::filesystem::path& dataFolder() const { return folder_; }

  // Quitting: the scenes hear the application pause, the runtime ends, the preference store is
  // flushed. False when the preferences could not be written. Safe to call twice.
  bool shutdown();

 private:
  GameBoot(const GameBootDef& def, std::shared_ptr<const Tarnwick::Scenes::GameContent> content,
           std::filesystem::path folder);
  void start(const GameBootDef& def);

  // First, so it goes last: the folder is removed once everything that writes in it has finished.
  std::shared_ptr<BotDataFolder> temporaryDataFolder_;
  std::shared_ptr<const Tarnwick::Scenes::GameContent> content_;
  std::filesystem::path folder_;
  // The boot's own services, for what the definition left null.
  std::optional<eng::PreferenceStore> ownPreferences_;
  eng::SystemWallClock ownClock_;
  eng::LoggingHaptics ownHaptics_;
  Tarnwick::Services::NoAdNetwork ownAdNetwork_;
  std::unique_ptr<Tarnwick::Services::AdNetwork> madeAdNetwork_;
  eng::PreferenceStore* preferences_ = nullptr;
  Tarnwick::SaveFile saveFile_;
  eng::loc::Localization phrases_;
  bool ended_ = false;
  // Last, so it goes first: the game it runs points at everything above.
  std::unique_ptr<eng::Runtime> runtime_;
};

}  // namespace app
