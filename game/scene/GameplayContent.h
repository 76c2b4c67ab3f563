// The designer data of the peeling play: fruit kinds and their colours,
// obstacles by difficulty, the level catalogue and the layout of the game
// scene, read and checked against the rules the game relies on.
#pragma once

#include <array>
#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "game/config/ColorConfig.h"
#include "game/config/LevelConfig.h"
#include "game/core/Enums.h"
#include "game/scene/ContentReaders.h"
#include "game/scene/FruitLook.h"
#include "game/scene/SceneLayout.h"

namespace Tarnwick::Scenes {

struct RotationSpec {
  RotationType type = RotationType::Linear;
  float speed = 100.0f;
  float angleToScan = 360.0f;
  float speedChange = 25.0f;
  RotationDirecion direction = RotationDirecion::Random;
};

struct FruitKind {
  std::string name;
  float radius = 0.6f;  // of the peel band, around the spit
  float length = 1.0f;  // of the body along the spit
  glm::vec4 peelColor{1.0f};
  glm::vec4 insideColor{1.0f};
  int rings = 2;
  int piecesPerRing = 30;
  float ringSpacing = 0.11f;
  float thickness = 0.08f;
  int insidePieces = 6;
  RotationSpec rotation;
  FruitLook look;
};

struct ObstaclePart {
  bool blade = false;   // a blade is a wide plate; a bar is a narrow arm
  float angle = 0.0f;   // degrees around the spit, 0 = straight up
  float inner = 0.55f;  // distance of its inner end from the spit
  float length = 0.75f;
  float width = 0.14f;
};

struct SpinnerSpec {
  RotationSpec rotation;
  std::vector<ObstaclePart> parts;
};

struct ObstacleSpec {
  std::string name;
  std::vector<SpinnerSpec> spinners;  // none: the empty obstacle
};

// The frenzy widens the knife's box to this while it finishes a fruit.
inline constexpr glm::vec3 kFrenzyTriggerSize{1.0f, 0.4f, 0.3f};
inline constexpr int kMaxFruitsPerLevel = 3;

struct GameplayContent {
  SceneLayout layout;
  std::vector<FruitKind> fruits;
  std::array<std::vector<ObstacleSpec>, kLevelDifficultyCount> obstacles;
  Config::LevelConfig levels;
  Config::ColorConfig colors;

  // Throws eng::content::ContentError naming the file, the field and the problem.
  static GameplayContent Load(const std::filesystem::path& contentDir);
};

}  // namespace Tarnwick::Scenes
