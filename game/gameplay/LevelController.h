// Chooses the level to play, lays its fruits out along the spit with their
// hidden obstacles, remembers the draws so a retry shows the same level, and
// clears the scene between levels.
#pragma once

#include <deque>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/inject/View.h"
#include "engine/routine/Routine.h"
#include "game/config/Level.h"

namespace eng {
class Animator;
class AudioClip;
class Material;
class Transform;
}  // namespace eng

namespace Tarnwick::Services {
class TaskService;
}

namespace Tarnwick::Views {

class Fruit;
class UIController;
class CameraController;
class AudioController;
}  // namespace Tarnwick::Views

namespace Tarnwick::Behaviours {
class CameraShake;
}

namespace Tarnwick::Views {

class LevelController : public eng::inject::View {
 public:
  std::shared_ptr<Services::TaskService> TaskService;

  eng::Transform* level = nullptr;  // parent of the level's fruits and obstacles
  eng::Transform* glass = nullptr;  // parent of the dropped fruit insides
  std::vector<eng::Template> fruitPrefabs;
  float fruitDistance = 4.0f;
  int fruitNumber = 3;
  int infiniteLevelRange = 5;
  CameraController* cameraController = nullptr;
  eng::Animator* blenderAnimator = nullptr;
  float blendTime = 4.0f;
  std::shared_ptr<eng::Material> liquidMaterial;
  UIController* uiController = nullptr;
  Behaviours::CameraShake* camShaker = nullptr;
  const eng::AudioClip* blenderSound = nullptr;
  const eng::AudioClip* frenzySound = nullptr;
  const eng::AudioClip* deliSound = nullptr;
  const eng::AudioClip* claimPanelOpen = nullptr;
  const eng::AudioClip* cashClaim = nullptr;
  AudioController* audioController = nullptr;
  std::deque<Fruit*> fruitQueue;
  Config::Level currentLevel;
  glm::vec4 firstFruitColor{1.0f};
  glm::vec4 lastFruitColor{1.0f};
  bool isLevelReset = false;
  std::vector<int> fruitIndexes;
  std::vector<int> obstacleIndexes;

  void LoadLevel(bool resetLevel);
  void GetLevel();
  int GetFruitIndex(int fruitNo);
  int GetObstacleIndex(int fruitNo, int obstacleCount);
  void ClearLevel();
  int GetFruitCount() const { return static_cast<int>(fruitPrefabs.size()); }

  // The fruit sequence: the first fruit comes into play, the frenzy finishes each, the next slides in.
  eng::Routine ActivateFruit();
  void NextFruit();
  eng::Routine Frenzy();

  // The level end: blending, the claim panel, and the two ways to claim.
  eng::Routine Blend();
  void DefaultClaim();
  void WatchAdToMultiplyReward();
  void MultipliedClaim();
  void PlayCashSound();
  // The level's coin reward, by catalogue position (the last level's beyond the catalogue).
  int LevelReward() const;

  void injectProperties(eng::inject::InjectionBinder& binder) override;

 private:
  void PlaySound(const eng::AudioClip* clip, float volume);
  void Vibrate(int milliseconds);
  void Payout(int paid, int nextMultiplier, float cashVolume);
};

}  // namespace Tarnwick::Views
