#include "app/common/GameBoot.h"

#include "app/common/BotDataFolder.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "game/core/DataFolderName.h"
#include "game/persistence/GameUtils.h"
#include "game/scene/GameScenes.h"
#include "game/services/ads/NoAdNetwork.h"
#include "game/services/ads/TestAdNetwork.h"

namespace app {

std::unique_ptr<GameBoot> GameBoot::open(const Options& options) {
  std::shared_ptr<Tarnwick::Scenes::GameContent> content;
  try {
    content = std::make_shared<Tarnwick::Scenes::GameContent>(Tarnwick::Scenes::GameContent::Load(options.contentDir));
  } catch (const eng::content::ContentError& e) {
    eng::log::error("cannot start: {}", e.what());
    return nullptr;
  }

  // A bot must never play on the player's own progress: without --data-dir it gets a fresh folder.
  std::optional<std::filesystem::path> dataDir = options.dataDir;
  std::unique_ptr<BotDataFolder> botFolder;
  if (options.autoplay && !dataDir) {
    std::string error;
    if (!(botFolder = BotDataFolder::create(BotDataFolder::temporaryRoot(), error))) {
      eng::log::error("cannot start: {}", error);
      return nullptr;
    }
    dataDir = botFolder->path();
  }
  const auto folder = eng::resolveDataFolder(dataDir, Tarnwick::kDataFolderName);
  if (!folder.ok()) {
    eng::log::error("cannot start: {}", folder.error);
    return nullptr;
  }
  eng::log::info("data folder: {}", folder.path.string());
  std::unique_ptr<GameBoot> boot(new GameBoot(std::move(content), folder.path));
  boot->botFolder_ = std::move(botFolder);
  boot->contentDir_ = options.contentDir;
  boot->seed_ = options.seed;
  if (options.testAds)
    boot->adNetwork_ = std::make_unique<Tarnwick::Services::TestAdNetwork>(options.testAdSeconds);
  else
    boot->adNetwork_ = std::make_unique<Tarnwick::Services::NoAdNetwork>();
  return boot;
}

GameBoot::GameBoot(std::shared_ptr<Tarnwick::Scenes::GameContent> content, std::filesystem::path folder)
    : content_(std::move(content)),
      folder_(std::move(folder)),
      preferences_(folder_),
      saveFile_(folder_, content_->settings.saveLibraryName) {
  GameUtils::Bind(&preferences_, &clock_);
}

GameBoot::~GameBoot() { shutdown(); }

void GameBoot::start(eng::Haptics& haptics, eng::AudioOutput* audio) {
  runtime_ = std::make_unique<eng::Runtime>();
  eng::Runtime& runtime = *runtime_;
  runtime.random().setSeed(seed_);
  runtime.provide<eng::PreferenceStore>(&preferences_);
  runtime.provide<eng::WallClock>(&clock_);
  runtime.provide<Tarnwick::SaveFile>(&saveFile_);
  runtime.provide<eng::Haptics>(&haptics);
  if (audio) runtime.provide<eng::AudioOutput>(audio);
  runtime.provide<const Tarnwick::Config::GameSettings>(&content_->settings);
  runtime.provide<Tarnwick::Services::AdNetwork>(adNetwork_.get());
  // The phrases come from the content folder in use, in the language asked for or the system's.
  phrases_.loadFolder(contentDir_ / "phrases");
  phrases_.chooseLanguage(language_);
  runtime.provide<eng::loc::Localization>(&phrases_);
  Tarnwick::Scenes::RegisterScenes(runtime, content_);
  runtime.loadScene(Tarnwick::Scenes::kStartupScene);
}

bool GameBoot::shutdown() {
  if (flushed_) return true;
  flushed_ = true;
  if (runtime_) {
    // Quitting: what the store holds must reach the disk; the scenes save their own progress.
    runtime_->setApplicationPaused(true);
    runtime_.reset();
  }
  const bool ok = preferences_.flushIfDirty();
  GameUtils::Bind(nullptr, nullptr);
  return ok;
}

}  // namespace app
