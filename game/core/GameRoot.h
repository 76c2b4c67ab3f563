// The composition root of the game scene: publishes itself as GameRoot::Instance, creates the game's
// injection context when it wakes, and carries the five designer configuration assets.
#pragma once

#include <memory>

#include "engine/inject/ContextView.h"
// Readers use the assets through GameRoot::Instance, so their types come with it.
#include "game/config/ColorConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/ObstacleConfig.h"
#include "game/config/TextGradientConfig.h"
#include "game/services/MoPubConfig.h"

namespace Tarnwick {

// It lives as long as the game scene, so it also hosts delayed tasks that must outlive the views that
// asked for them. The assets are set by the scene before it wakes.
class GameRoot : public eng::inject::ContextView {
 public:
  // Set when the root wakes, which is before any other view of the scene starts.
  static inline GameRoot* Instance = nullptr;

  std::shared_ptr<::Tarnwick::Services::MoPubConfig> MoPubConfig;
  std::shared_ptr<::Tarnwick::Config::ColorConfig> ColorConfig;
  std::shared_ptr<::Tarnwick::Config::LevelConfig> LevelConfig;
  std::shared_ptr<::Tarnwick::Config::ObstacleConfig> ObstacleConfig;
  std::shared_ptr<::Tarnwick::Config::TextGradientConfig> TextGradientConfig;

  // Creates the game context, which starts at once: all bindings exist and the start-up command has run
  // when this returns.
  void awake() override;
  void onDestroy() override;
};

}  // namespace Tarnwick
