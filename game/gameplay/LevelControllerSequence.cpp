// The fruit sequence of a level: the first fruit comes into play, the frenzy
// finishes each fruit, its insides drop into the glass and the next slides in.
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/Fruit.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/ParticleController.h"
#include "game/gameplay/Rotate.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

eng::Routine LevelController::ActivateFruit() {
  CameraController* camera = cameraController;
  co_await eng::WaitUntil{[camera] { return camera == nullptr || camera->isCameraUp; }};
  if (fruitQueue.empty()) co_return;
  Fruit* first = fruitQueue.front();
  fruitQueue.pop_front();
  first->Activate();
}

eng::Routine LevelController::Frenzy() {
  GameController* gc = GameController::Instance;
  Fruit* fruit = gc->currentFruit;
  if (fruit && fruit->obstacle) fruit->obstacle->Destroy();
  if (fruit) fruit->obstacle = nullptr;  // flung: it is gone in 2 s
  gc->knifeMove->KnifeDown();
  gc->knifeMove->SetTriggerSize({1.0f, 0.4f, 0.3f});
  if (fruit && fruit->rotate) fruit->rotate->rotationSpeed = 250.0f;
  uiController->ActivateFrenzy();
  PlaySound(frenzySound, 0.275f);
  if (camShaker) camShaker->InduceStress(0.3f, 0.5f);
  gc->particleController->ToggleFever(true);
  Vibrate(0);
  co_await eng::WaitUntil{[gc] { return gc->peelCounter <= 0; }};
  gc->knifeMove->SetTriggerSize({1.0f, 0.05f, 0.25f});
  gc->particleController->ToggleFever(false);
  gc->peelCounter = gc->PeelCount();
  NextFruit();
}

void LevelController::NextFruit() {
  GameController* gc = GameController::Instance;
  Fruit* current = gc->currentFruit;
  auto sequence = eng::tween::sequence(object());
  gc->knifeMove->KnifeUp();
  eng::Transform* glassParent = glass;
  sequence.appendInterval(0.5f);
  sequence.appendCallback([current, glassParent] {
    if (!current) return;
    if (current->rotate) current->rotate->setEnabled(false);
    if (!current->inside) return;
    // The inner pieces fall into the glass; the peeled fruit stays on the spit.
    while (current->inside->childCount() > 0) {
      eng::SceneObject& piece = current->inside->child(0);
      if (auto* body = piece.getBehaviour<eng::RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setKinematic(false);
      }
      if (auto* look = piece.getBehaviour<eng::MeshRenderer>()) look->setVisible(true);
      piece.setParent(glassParent ? &glassParent->object() : nullptr, true);
    }
  });

  if (fruitQueue.empty()) {
    uiController->RandomizeMessages();
    CameraController* camera = cameraController;
    sequence.onComplete([camera] {
      if (camera) camera->CameraDown();
    });
    return;
  }
  sequence.appendInterval(0.75f);
  auto slide = eng::tween::sequence(object());
  for (Fruit* fruit : fruitQueue) {
    const float z = fruit->transform().position().z;
    slide.insert(0.0f, eng::tween::moveZTo(fruit->transform(), z - fruitDistance, 0.5f));
  }
  slide.onComplete([this] {
    if (fruitQueue.empty()) return;
    Fruit* next = fruitQueue.front();
    fruitQueue.pop_front();
    next->Activate();
  });
  sequence.append(slide);
  gc->currentFruitIndex += 1;
}

}  // namespace Tarnwick::Views
