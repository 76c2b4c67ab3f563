#include "app/common/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/Fruit.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Rotate.h"
#include "game/services/ads/HouseAdNetwork.h"
#include "game/ui/UIController.h"

namespace app {

namespace {

using Tarnwick::GameState;
using Tarnwick::Views::GameController;

// How far ahead the bot looks, in seconds of game time.
constexpr float kHoldLookAhead = 0.15f;
constexpr float kLowerLookAhead = 0.45f;
constexpr float kMargin = 0.08f;
// The finger rests in the middle of the screen, clear of every button.
constexpr glm::vec2 kFingerAt{270.0f, 480.0f};
// A player reads the reward before pressing, and takes a moment before restarting.
constexpr float kClaimDelay = 0.4f;
constexpr float kRestartDelay = 1.0f;
// The rating question is read before the bot answers it.
constexpr float kRateDelay = 1.5f;
constexpr float kAdCloseDelay = 0.5f;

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
  // Held down, the knife only needs its cutting box kept clear until it could rise out of reach (the
  // spinners reach about 1.4 units up; the rise passes that in a few frames). Going down, it sweeps
  // the whole column above the box and must find it clear for the whole descent and a little more.
  const bool down = knife->_isDown;
  const float horizon = down ? kHoldLookAhead : kLowerLookAhead;
  auto inDanger = [&](glm::vec3 p) {
    if (std::abs(p.x - knifeAt.x) > half.x + kMargin) return false;
    return down ? std::abs(p.y - knifeAt.y) <= half.y + kMargin : p.y >= knifeAt.y - half.y - kMargin;
  };

  for (const eng::BoxCollider* collider : fruit->obstacle->colliders) {
    if (!collider->isActiveAndEnabled()) continue;
    const eng::Transform& arm = collider->object().transform();
    const auto* spinner = arm.parent() ? arm.parent()->object().getBehaviour<Tarnwick::Views::Rotate>() : nullptr;
    const glm::vec3 pivot = arm.parent() ? arm.parent()->position() : glm::vec3(0.0f);
    // Degrees per second about the spit, as the arm turns on screen; a boomerang may turn back.
    float omega = 0.0f;
    bool eitherWay = false;
    if (spinner && spinner->isActive && spinner->isActiveAndEnabled()) {
      float speed = spinner->rotationSpeed;
      if (spinner->type == Tarnwick::RotationType::SpeedChange) speed += std::max(0.0f, spinner->speedChange);
      omega = speed * static_cast<float>(spinner->_direction);
      eitherWay = spinner->type == Tarnwick::RotationType::Boomerang;
    }
    const glm::vec3 scale = arm.lossyScale();
    const glm::vec3 extent = collider->size() * scale * 0.5f;
    const glm::quat rotation = arm.rotation();
    const glm::vec3 centre = arm.position() + rotation * (collider->center() * scale);
    // Points along the arm's box, from the pivot; only their turn about the spit changes with time.
    std::array<glm::vec3, 15> fromPivot;
    for (int i = -1, k = 0; i <= 1; ++i)
      for (int j = -2; j <= 2; ++j, ++k) {
        const glm::vec3 local(extent.x * static_cast<float>(i), extent.y * static_cast<float>(j) * 0.5f, 0.0f);
        fromPivot[k] = centre + rotation * local - pivot;
      }
    constexpr int kSteps = 16;
    for (int step = eitherWay ? -kSteps : 0; step <= kSteps; ++step) {
      const float turn = glm::radians(omega * horizon * static_cast<float>(step) / static_cast<float>(kSteps));
      const glm::quat spin = glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f));
      for (const glm::vec3& point : fromPivot)
        if (inDanger(pivot + spin * point)) return true;
    }
  }
  return false;
}

// A full-screen house ad: an interstitial is closed as soon as it may be, a rewarded video watched to its
// end and then closed. True while one is on screen; the finger stays off the game behind it.
bool AutoplayBot::AnswerAd() {
  auto* house = dynamic_cast<Tarnwick::Services::HouseAdNetwork*>(runtime_.service<Tarnwick::Services::AdNetwork>());
  const Tarnwick::Services::HouseAdShowing* showing = house ? house->Showing() : nullptr;
  if (!showing) return false;
  // The close button is found a moment after it appears, as a player would.
  const bool video = showing->format == Tarnwick::Services::HouseAdFormat::RewardedVideo;
  if (house->CanClose() && showing->elapsed >= showing->length + kAdCloseDelay && (!video || showing->rewarded))
    house->Close();
  return true;
}

void AutoplayBot::beforeFrame() {
  GameController* gc = GameController::Instance;
  eng::Input& input = runtime_.input();
  if (!gc || AnswerAd()) {
    input.setPointer(false, kFingerAt);
    return;
  }
  const double now = runtime_.time().time();
  auto* ui = gc->uiController;

  // The rating question (only where the game may ask, never headless): the finger stays off the stars
  // and the bot answers "not now", so it never rates and never opens the store.
  if (gc->_customRatePanel && gc->_customRatePanel->activeSelf()) {
    input.setPointer(false, kFingerAt);
    if (rateSeenAt_ < 0.0) rateSeenAt_ = now;
    if (now - rateSeenAt_ >= kRateDelay) {
      rateSeenAt_ = -1.0;
      gc->CancelRate();
    }
    return;
  }

  bool hold = false;
  if (gc->gameState == GameState::Peeling) hold = !ObstacleNearKnife();
  input.setPointer(hold, kFingerAt);

  // The claim panel: press the plain claim once the reward is shown.
  if (ui->claimPanel && ui->claimPanel->activeSelf() && !claimPressed_ && ui->totalCoinText &&
      !ui->totalCoinText->text().empty()) {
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
  // A level counter at the top of its range holds there, so a pass from it shows only as the claim the
  // bot pressed going away; a game counter there no longer re-arms that press either.
  const bool claimOpen = gc->uiController->claimPanel && gc->uiController->claimPanel->activeSelf();
  const bool passedAtTheTop = gc->level == std::numeric_limits<int>::max() && claimPressed_ && !claimOpen;
  if (gc->level > knownLevel_ || passedAtTheTop) {
    passed_ = LevelPassed{gc->level, fruits_, attempts_, gc->coins, frame - levelStartFrame_};
    knownLevel_ = gc->level;
    attempts_ = 0;
    levelStartFrame_ = frame;
    passed = true;
    if (passedAtTheTop) claimPressed_ = false;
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
