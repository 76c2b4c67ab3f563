#include "app/headless/AutoplayBot.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/Fruit.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Rotate.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"

namespace app {

namespace {

using Tarnwick::GameState;
using Tarnwick::Views::GameController;

// How far ahead the bot looks: long enough for the knife to clear the spinners' reach.
constexpr float kLookAhead = 0.35f;
constexpr float kMargin = 0.08f;
// The finger rests in the middle of the screen, clear of every button.
constexpr glm::vec2 kFingerAt{270.0f, 480.0f};
// A player reads the reward before pressing, and takes a moment before restarting.
constexpr float kClaimDelay = 0.4f;
constexpr float kRestartDelay = 1.0f;

}  // namespace

std::string AutoplayBot::Describe(const LevelPassed& p) {
  return "level " + std::to_string(p.number) + " fruits " + std::to_string(p.fruits) + " attempts " +
         std::to_string(p.attempts) + " coins " + std::to_string(p.coins) + " frames " + std::to_string(p.frames);
}

bool AutoplayBot::ObstacleNearKnife() const {
  const GameController* gc = GameController::Instance;
  const Tarnwick::Views::Fruit* fruit = gc->currentFruit;
  if (!fruit || !fruit->obstacle || !gc->knifeMove || !gc->knifeMove->triggerCollider) return false;
  const auto* knife = gc->knifeMove;
  const glm::vec3 half = knife->triggerCollider->size() * 0.5f;
  const glm::vec3 knifeAt = knife->_downPos + knife->triggerCollider->center();
  // Anything in the column the knife travels through, from its cutting box up, is in the way.
  auto inDanger = [&](glm::vec3 p) {
    return std::abs(p.x - knifeAt.x) <= half.x + kMargin && p.y >= knifeAt.y - half.y - kMargin;
  };

  for (const eng::BoxCollider* collider : fruit->obstacle->colliders) {
    if (!collider->isActiveAndEnabled()) continue;
    const eng::Transform& arm = collider->object().transform();
    const auto* spinner = arm.parent() ? arm.parent()->object().getBehaviour<Tarnwick::Views::Rotate>() : nullptr;
    glm::vec3 pivot = arm.parent() ? arm.parent()->position() : glm::vec3(0.0f);
    float sweep = 0.0f;  // degrees the arm may turn within the look-ahead, either way
    if (spinner && spinner->isActive && spinner->isActiveAndEnabled())
      sweep = (spinner->rotationSpeed + std::abs(spinner->speedChange)) * kLookAhead;
    const glm::vec3 scale = arm.lossyScale();
    const glm::vec3 extent = collider->size() * scale * 0.5f;
    const glm::quat rotation = arm.rotation();
    const glm::vec3 centre = arm.position() + rotation * (collider->center() * scale);
    const int turns = 12;
    for (int step = -turns; step <= turns; ++step) {
      const float turn = glm::radians(sweep * static_cast<float>(step) / static_cast<float>(turns));
      const glm::quat spin = glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f));
      for (int i = -1; i <= 1; ++i)
        for (int j = -2; j <= 2; ++j) {
          const glm::vec3 local(extent.x * static_cast<float>(i), extent.y * static_cast<float>(j) * 0.5f, 0.0f);
          const glm::vec3 point = centre + rotation * local;
          if (inDanger(pivot + spin * (point - pivot))) return true;
        }
    }
  }
  return false;
}

void AutoplayBot::beforeFrame() {
  GameController* gc = GameController::Instance;
  eng::Input& input = runtime_.input();
  if (!gc) {
    input.setPointer(false, kFingerAt);
    return;
  }
  const double now = runtime_.time().time();
  auto* ui = gc->uiController;

  bool hold = false;
  if (gc->gameState == GameState::Peeling) hold = !ObstacleNearKnife();
  input.setPointer(hold, kFingerAt);

  // The claim panel: press the plain claim once the reward is shown.
  static_cast<void>(now);
  if (ui->claimPanel && ui->claimPanel->activeSelf() && !claimPressed_ && ui->totalCoinText && !ui->totalCoinText->text().empty()) {
    if (claimSeenAt_ < 0.0) claimSeenAt_ = now;
    if (now - claimSeenAt_ >= kClaimDelay) {
      claimPressed_ = true;
      claimSeenAt_ = -1.0;
      gc->levelController->DefaultClaim();
    }
  }
  // Game over: the restart button.
  if (gc->gameState == GameState::Over) {
    if (overSeenAt_ < 0.0) overSeenAt_ = now;
    if (now - overSeenAt_ >= kRestartDelay) {
      overSeenAt_ = -1.0;
      ui->RestartLevel();
    }
  }
}

bool AutoplayBot::afterFrame() {
  GameController* gc = GameController::Instance;
  // The controller lays out its first level in its start step; count from there.
  if (!gc || !gc->hasStarted()) return false;
  const std::uint64_t frame = runtime_.time().frameCount();
  if (!started_) {
    started_ = true;
    knownLevel_ = gc->level;
    knownGameCount_ = gc->gameCount;
    attempts_ = 1;
    fruits_ = gc->levelController->fruitNumber;
    levelStartFrame_ = frame;
    return false;
  }
  bool passed = false;
  if (gc->level > knownLevel_) {
    passed_ = LevelPassed{gc->level, fruits_, attempts_, gc->coins, frame - levelStartFrame_};
    knownLevel_ = gc->level;
    attempts_ = 0;
    levelStartFrame_ = frame;
    passed = true;
  }
  if (gc->gameCount > knownGameCount_) {
    attempts_ += gc->gameCount - knownGameCount_;
    knownGameCount_ = gc->gameCount;
    fruits_ = gc->levelController->fruitNumber;
    claimPressed_ = false;
  }
  return passed;
}

}  // namespace app
