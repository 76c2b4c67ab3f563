/*
 * Boots in two stages: open() settles what can fail, the content and then the folder, before a
 * GameBoot exists; start() then wires the runtime to its services and loads the first scene. A
 * service is either the caller's pointer or a member of the boot, and the runtime is handed its
 * address. shutdown() and the destructor share `ended_`, so the teardown happens once.
 */
#include "app/common/GameBoot.h"

#include "app/common/BotDataFolder.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/core/DataFolderName.h"
#include "game/persistence/GameUtils.h"

namespace app {

GameBootDef DefaultGameBootDef() {
  GameBootDef def;
  def.contentFolder = TARNWICK_CONTENT_DIR;
  return def;
}

std::unique_ptr<GameBoot> GameBoot::open(const GameBootDef& def) {
  std::shared_ptr<const Tarnwick::Scenes::GameContent> content = def.content;
  if (!content) {
    try {
      content = std::make_shared<Tarnwick::Scenes::GameContent>(Tarnwick::Scenes::GameContent::Load(def.contentFolder));
    } catch (const eng::content::ContentError& e) {
      eng::log::error("cannot start: {}", e.what());
      return nullptr;
    }
  }

  const auto folder = eng::resolveDataFolder(def.dataFolder, Tarnwick::kDataFolderName);
  if (!folder.ok()) {
    eng::log::error("cannot start: {}", folder.error);
    return nullptr;
  }
  eng::log::info("data folder: {}", folder.path.string());
  std::unique_ptr<GameBoot> boot(new GameBoot(def, std::move(content), folder.path));
  boot->start(def);
  return boot;
}

GameBoot::GameBoot(const GameBootDef& def, std::shared_ptr<const Tarnwick::Scenes::GameContent> content,
                   std::filesystem::path folder)
    : temporaryDataFolder_(def.temporaryDataFolder),
      content_(std::move(content)),
      folder_(std::move(folder)),
      saveFile_(folder_, content_->settings.saveLibraryName) {
  preferences_ = def.preferences;
  // emplace returns the store inside the optional, so this points into the boot itself; that holds
  // because a GameBoot is never copied.
  if (!preferences_) preferences_ = &ownPreferences_.emplace(folder_);
}

GameBoot::~GameBoot() {
  // After shutdown() nothing is left to undo, and unbinding again would cut off a boot opened
  // since.
  if (ended_) return;
  runtime_.reset();
  GameUtils::Bind(nullptr, nullptr);
}

void GameBoot::start(const GameBootDef& def) {
  eng::WallClock* clock = def.clock ? def.clock : &ownClock_;
  // GameUtils is reached statically, not through the runtime, so it is bound before the first
  // scene loads.
  GameUtils::Bind(preferences_, clock);
  runtime_ = std::make_unique<eng::Runtime>();
  eng::Runtime& runtime = *runtime_;
  runtime.random().setSeed(def.seed);
  runtime.provide<eng::PreferenceStore>(preferences_);
  runtime.provide<eng::WallClock>(clock);
  runtime.provide<Tarnwick::SaveFile>(&saveFile_);
  runtime.provide<eng::Haptics>(def.haptics ? def.haptics : &ownHaptics_);
  if (def.audio) runtime.provide<eng::AudioOutput>(def.audio);
  runtime.provide<const Tarnwick::Config::GameSettings>(&content_->settings);
  Tarnwick::Services::AdNetwork* adNetwork = def.adNetwork;
  // The factory is called only when the caller gave no network; if it returns null, the next line
  // falls back to `ownAdNetwork_`.
  if (!adNetwork && def.makeAdNetwork) adNetwork = (madeAdNetwork_ = def.makeAdNetwork(*content_, def.seed)).get();
  runtime.provide<Tarnwick::Services::AdNetwork>(adNetwork ? adNetwork : &ownAdNetwork_);
  // The phrases come from the content folder in use, in the language asked for or the system's.
  phrases_.loadFolder(def.contentFolder / "phrases");
  phrases_.chooseLanguage(def.language);
  runtime.provide<eng::loc::Localization>(&phrases_);
  if (def.provideServices) def.provideServices(runtime);
  if (def.registerScenes)
    def.registerScenes(runtime, content_);
  else
    Tarnwick::Scenes::RegisterScenes(runtime, content_);
  runtime.loadScene(def.firstScene);
}

bool GameBoot::shutdown() {
  // A second call answers true whatever the first returned, so the first result is the one that
  // tells of a failed write.
  if (ended_) return true;
  ended_ = true;
  // Quitting: what the store holds must reach the disk; the scenes save their own progress.
  runtime_->setApplicationPaused(true);
  // The runtime goes before the flush, so a preference set during teardown is still written.
  runtime_.reset();
  const bool ok = preferences_->flushIfDirty();
  GameUtils::Bind(nullptr, nullptr);
  return ok;
}

}  // namespace app
