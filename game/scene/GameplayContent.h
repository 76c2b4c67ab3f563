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

#include "engine/content/ContentFile.h"
#include "game/config/ColorConfig.h"
#include "game/config/LevelConfig.h"
#include "game/core/Enums.h"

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

struct SceneLayout {
  float fruitDistance = 4.0f;
  int infiniteLevelRange = 5;
  float blendTime = 4.0f;
  int peelCount = 60;
  glm::vec3 knifeDown{0.0f, 0.6f, 0.0f};
  glm::vec3 knifeTriggerSize{1.0f, 0.05f, 0.25f};
  glm::vec3 knifeTriggerCenter{0.0f};
  float knifeAnimationTime = 0.25f;
  float forceMagnitude = 3.0f;
  float deviation = 0.6f;
  float pieceMass = 0.4f;
  glm::vec3 aimMark{0.0f, 0.62f, 0.0f};
  glm::vec3 glass{0.0f, -2.6f, 0.0f};
  glm::vec3 glassInner{1.6f, 1.2f, 1.6f};
  glm::vec3 blender{0.0f, -2.6f, 0.0f};
  glm::vec3 cameraUp{0.0f, 3.2f, -5.5f};
  glm::vec3 cameraDown{0.0f, -1.2f, -4.5f};
  float cameraMoveSeconds = 1.0f;
  float cameraSpeed = 1.0f;
  float cameraPitchDegrees = 18.0f;  // how far the camera looks down, in both of its positions
  glm::vec3 maximumTranslationShake{0.35f, 0.35f, 0.1f};
  float cutEffectSeconds = 0.3f;
  float sparkSpeed = 20.0f;
  int maxParticles = 400;
  glm::vec4 obstacleColor{1.0f};
};

// The frenzy widens the knife's box to this while it finishes a fruit.
inline constexpr glm::vec3 kFrenzyTriggerSize{1.0f, 0.4f, 0.3f};
inline constexpr int kMaxFruitsPerLevel = 3;

// The list of 3 numbers `object`.`name`; anything else stops start-up naming the field.
glm::vec3 ReadVec3(const eng::content::Document& doc, const nlohmann::json& object, const std::string& at,
                   const std::string& name);
// A colour [r, g, b, a] with every channel from 0 to 1; anything else stops start-up naming `at`.
glm::vec4 ReadColour(const eng::content::Document& doc, const nlohmann::json& value, const std::string& at);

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
