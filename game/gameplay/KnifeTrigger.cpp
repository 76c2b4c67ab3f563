#include "game/gameplay/KnifeTrigger.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "game/core/FrenzyShare.h"
#include "game/core/PhysicsLayers.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/AudioController.h"
#include "game/gameplay/ParticleController.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

void KnifeTrigger::onTriggerEnter(eng::Collider& other) {
  eng::SceneObject& hit = other.object();
  if (hit.compareTag("Peel"))
    Cut(hit);
  else if (hit.compareTag("Obstacle"))
    Kill();
}

void KnifeTrigger::Cut(eng::SceneObject& piece) {
  GameController* gc = GameController::Instance;
  piece.setLayer(kCutPieceLayer);
  piece.setParent(peeledPieces ? &peeledPieces->object() : nullptr, true);
  if (auto* body = piece.getBehaviour<eng::RigidBody>()) {
    body->setKinematic(false);
    const float r = random().range(_forceMagnitude - _deviation, _forceMagnitude + _deviation);
    body->addImpulse({-r, 5.0f * r, 0.0f});
  }
  gc->particleController->Play();
  scene().destroy(piece, 3.0f);
  gc->peelCounter -= 1;
  uiController->PlayAddedScore(gc->currentFruitIndex);

  const auto pieces = static_cast<float>(gc->PeelCount());
  const float removed = pieces - static_cast<float>(gc->peelCounter);
  const float limit = FrenzyPieces(gc->PeelCount());
  if (limit >= removed) uiController->UpdateProgressBar(gc->currentFruitIndex, removed / limit);
  if (std::fmod(removed, 2.0f) == 0.0f) {
    if (audioController && cutSound) audioController->PlaySound(*cutSound, 1.0f);
    if (gc->vibOn)
      if (auto* haptics = runtime().service<eng::Haptics>()) haptics->mediumImpact();
  }
}

void KnifeTrigger::Kill() {
  GameController::Instance->EndGame();
  if (audioController && killSound) audioController->PlaySound(*killSound, 1.0f);
  if (deathEffect) {
    deathEffect->setActive(false);
    deathEffect->setActive(true);
  }
}

}  // namespace Tarnwick::Views
