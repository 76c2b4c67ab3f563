#include "game/gameplay/ParticleController.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "game/core/GameRoot.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/Fruit.h"

namespace Tarnwick::Views {

namespace {
// Changes one main setting of a system; the rest stay as the scene set them.
template <typename Change>
void Adjust(eng::ParticleSystem* system, Change&& change) {
  if (!system) return;
  eng::ParticleSettings settings = system->settings();
  change(settings);
  system->setSettings(std::move(settings));
}
}  // namespace

void ParticleController::start() {
  View::start();
  timer = timerSet;
}

void ParticleController::Play() {
  if (playing) {
    timer = timerSet;  // a steady stream of cuts keeps the effect going; the colour stays
    return;
  }
  if (spark) spark->play();
  const Fruit* fruit = GameController::Instance->currentFruit;
  const auto& colours = GameRoot::Instance->ColorConfig->waterParticleColors;
  if (water) {
    if (fruit && fruit->id >= 1 && static_cast<std::size_t>(fruit->id) <= colours.size())
      Adjust(water, [&](eng::ParticleSettings& s) {
        s.startColor = eng::ParticleColor::constant(colours[static_cast<std::size_t>(fruit->id - 1)]);
      });
    water->play();
  }
  playing = true;
}

void ParticleController::update() {
  if (!playing) return;
  timer -= time().deltaTime();
  if (timer > 0.0f) return;
  if (spark) spark->stop();
  if (water) water->stop();
  playing = false;
  timer = timerSet;
}

void ParticleController::ToggleFever(bool isActive) {
  if (fever) {
    if (isActive)
      fever->play();
    else
      fever->stop();
  }
  SetSparkSpeed(isActive ? 80.0f : 20.0f);
}

void ParticleController::SetSparkSpeed(float speed) {
  for (eng::ParticleSystem* system : {spark, water})
    Adjust(system, [speed](eng::ParticleSettings& s) { s.startSpeed = eng::ParticleValue::constant(speed); });
}

void ParticleController::SetBlendWaterColor(glm::vec4 col1, glm::vec4 col2) {
  Adjust(blendWater, [&](eng::ParticleSettings& s) { s.startColor = eng::ParticleColor::randomBetween(col1, col2); });
}

void ParticleController::ToggleBlendWater(bool isActive) {
  if (!blendWater) return;
  if (isActive)
    blendWater->play();
  else
    blendWater->stop();
}

void ParticleController::SetCoinEmitCount(int coinCount) {
  // At most 100 coins fly, however large the reward.
  Adjust(coinSystem, [coinCount](eng::ParticleSettings& s) {
    const eng::ParticleBurst burst{0.0f, std::clamp(coinCount, 0, 100)};
    if (s.bursts.empty())
      s.bursts.push_back(burst);
    else
      s.bursts[0] = burst;
  });
}

}  // namespace Tarnwick::Views
