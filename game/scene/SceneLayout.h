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

// Every field is read from the file; nothing here is a designer's value.
struct SceneLayout {
  float fruitDistance = 0.0f;
  int infiniteLevelRange = 0;
  float blendTime = 0.0f;
  int peelCount = 0;

  glm::vec3 knifeDown{0.0f};
  glm::vec3 knifeTriggerSize{0.0f};
  glm::vec3 knifeTriggerCenter{0.0f};
  float knifeAnimationTime = 0.0f;
  float forceMagnitude = 0.0f;
  float deviation = 0.0f;
  float pieceMass = 0.0f;
  // The default blade; a knife skin adds its own look under the knife.
  PropLook blade, edge, handle;
  glm::vec3 aimMark{0.0f};
  float aimMarkSize = 0.0f;

  glm::vec3 glass{0.0f};
  glm::vec3 glassInner{0.0f};
  float glassWallThickness = 0.0f;
  PropLook spit;  // the fruits turn on it
  // The table's top is level with the glass's floor; the designers choose its size, colour and depth.
  glm::vec4 tableColour{0.0f};
  glm::vec3 tableSize{0.0f};
  float tableCentreZ = 0.0f;
  glm::vec3 floorSize{0.0f};  // what falls past the glass and the table lands on

  glm::vec3 blender{0.0f};
  PropLook blenderBase, jarWall;
  glm::vec3 liquidPosition{0.0f};
  glm::vec3 liquidScale{0.0f};
  float blenderShakeSeconds = 0.0f;  // one swing left and right while it blends
  float blenderShakeDegrees = 0.0f;

  glm::vec3 cameraUp{0.0f};
  glm::vec3 cameraDown{0.0f};
  float cameraMoveSeconds = 0.0f;
  float cameraSpeed = 0.0f;
  float cameraPitchDegrees = 0.0f;  // how far the camera looks down, in both of its positions
  glm::vec3 maximumTranslationShake{0.0f};
  glm::vec4 cameraBackdrop{0.0f};  // until a café colours it
  // Width over height of the screen the scene is framed for; taller screens see more, never less.
  float framingAspect = 0.0f;

  float cutEffectSeconds = 0.0f;
  float sparkSpeed = 0.0f;
  int maxParticles = 0;
  glm::vec3 coinBurstAt{0.0f};  // in the camera's space: where the prize pop-up is seen
  glm::vec4 obstacleColor{0.0f};

  // Reads and checks `dir`/scene.json; throws eng::content::ContentError naming the field at fault.
  static SceneLayout Load(const std::filesystem::path& dir);
};

}  // namespace Tarnwick::Scenes
