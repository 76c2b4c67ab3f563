// Where the game scene's rigs stand and how they look and move, as the designers set them in
// content/scene.json: the knife, the aim mark, the glass and the table, the blender, the camera and
// the effects' sizes.
#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Tarnwick::Scenes {

// A piece of scenery that is only seen: its colour, and its place, size and turn (degrees) in its parent.
struct PropLook {
  glm::vec4 colour{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 scale{1.0f};
  glm::vec3 rotation{0.0f};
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
  // The default blade; a knife skin adds its own look under the knife.
  PropLook blade, edge, handle;
  glm::vec3 aimMark{0.0f, 0.62f, 0.0f};
  float aimMarkSize = 0.3f;

  glm::vec3 glass{0.0f, -2.6f, 0.0f};
  glm::vec3 glassInner{1.6f, 1.2f, 1.6f};
  float glassWallThickness = 0.1f;
  PropLook spit;  // the fruits turn on it
  // The table's top is level with the glass's floor; the designers choose its size, colour and depth.
  glm::vec4 tableColour{1.0f};
  glm::vec3 tableSize{1.0f};
  float tableCentreZ = 0.0f;
  glm::vec3 floorSize{40.0f, 0.2f, 40.0f};  // what the cut insides land on

  glm::vec3 blender{0.0f, -2.6f, 0.0f};
  PropLook blenderBase, jarWall;
  glm::vec3 liquidPosition{0.0f};
  glm::vec3 liquidScale{1.0f};
  float blenderShakeSeconds = 0.2f;  // one swing left and right while it blends
  float blenderShakeDegrees = 2.0f;

  glm::vec3 cameraUp{0.0f, 3.2f, -5.5f};
  glm::vec3 cameraDown{0.0f, -1.2f, -4.5f};
  float cameraMoveSeconds = 1.0f;
  float cameraSpeed = 1.0f;
  float cameraPitchDegrees = 18.0f;  // how far the camera looks down, in both of its positions
  glm::vec3 maximumTranslationShake{0.35f, 0.35f, 0.1f};
  glm::vec4 cameraBackdrop{1.0f};  // until a café colours it
  // Width over height of the screen the scene is framed for; taller screens see more, never less.
  float framingAspect = 9.0f / 16.0f;

  float cutEffectSeconds = 0.3f;
  float sparkSpeed = 20.0f;
  int maxParticles = 400;
  glm::vec4 obstacleColor{1.0f};

  // Reads and checks `dir`/scene.json; throws eng::content::ContentError naming the field at fault.
  static SceneLayout Load(const std::filesystem::path& dir);
};

}  // namespace Tarnwick::Scenes
