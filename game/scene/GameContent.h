// The designer data the game scene is built from, loaded and checked once at
// start-up: a bad file stops start-up with a message naming the file, the
// field and what was wrong.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "game/config/ColorConfig.h"
#include "game/config/GameSettings.h"
#include "game/config/LevelConfig.h"
#include "game/config/ObstacleConfig.h"
#include "game/config/TextGradientConfig.h"
#include "game/scene/CafeBackdrops.h"
#include "game/scene/CafeBlenders.h"
#include "game/scene/GameplayContent.h"
#include "game/scene/SoundBank.h"
#include "game/services/MoPubConfig.h"
#include "game/shop/CafeListData.h"
#include "game/shop/PeelerSkin.h"
#include "game/shop/ShopColorData.h"
#include "game/shop/SkinLooks.h"
#include "game/ui/HudLayout.h"
#include "game/ui/HudPalette.h"

namespace eng {
class Material;
}

namespace Tarnwick::Scenes {

struct GameContent {
  Config::GameSettings settings;
  std::shared_ptr<Services::MoPubConfig> moPubConfig;
  std::shared_ptr<Config::ColorConfig> colorConfig;
  std::shared_ptr<Config::LevelConfig> levelConfig;
  std::shared_ptr<Config::ObstacleConfig> obstacleConfig;
  std::shared_ptr<Config::TextGradientConfig> textGradientConfig;
  std::vector<PeelerSkin> peelers;
  // skinLooks[i] is what skin i's knife looks like.
  std::vector<SkinLook> skinLooks;
  ShopColorData shopColors;
  CafeListData cafes;
  // cafeBackdrops[i] is the scenery of cafes.Cafes[i], for its thumbnail.
  std::vector<CafeBackdrop> cafeBackdrops;
  // cafeBlenders[i] is the blender base and button of café id i.
  std::vector<CafeBlenderLook> cafeBlenders;
  GameplayContent gameplay;
  std::vector<eng::Template> fruitPrefabs;
  // Every obstacle draws with this one material; a fruit's activation gives it the fruit's colour.
  std::shared_ptr<eng::Material> obstacleMaterial;
  SoundBank sounds;
  Views::HudPalette hudPalette;
  Views::HudLayout hudLayout;

  // Throws eng::content::ContentError.
  static GameContent Load(const std::filesystem::path& contentDir);
};

}  // namespace Tarnwick::Scenes
