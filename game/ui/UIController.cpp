#include "game/ui/UIController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameSettings.h"
#include "game/core/GameRoot.h"
#include "game/game_flow/GameController.h"
#include "game/shop/EnvironmentController.h"

namespace Tarnwick::Views {

void UIController::Show(eng::SceneObject* object, bool visible) {
  if (object) object->setActive(visible);
}

void UIController::Restart(eng::SceneObject* object) {
  if (!object) return;
  object->setActive(false);
  object->setActive(true);
}

void UIController::SetBool(const char* name, bool value) {
  if (canvasAnim) canvasAnim->setBool(name, value);
}

void UIController::awake() {
  View::awake();
  for (auto& list : fillImages) list.clear();
  for (std::size_t i = 0; i < 3; ++i) {
    auto imageOf = [i](eng::Transform* parent) -> eng::ui::Image* {
      if (!parent || parent->object().childCount() <= i) return nullptr;
      return parent->object().child(i).getBehaviour<eng::ui::Image>();
    };
    if (auto* back = imageOf(backImagesParent)) fillImages[0].push_back(back);
    if (auto* fill = imageOf(fillImagesParent)) fillImages[1].push_back(fill);
    if (crossesParent) {
      if (auto* cross = imageOf(&crossesParent->transform())) {
        fillImages[2].push_back(cross);
        cross->object().setActive(false);
      }
    }
  }
  Show(crossesParent, false);
  ToggleCoinRewardAdButton(false);
}

void UIController::ToggleCoinRewardAdButton(bool isActive) { Show(coinRewardAdButton, isActive); }

void UIController::UpdateMoney(int value) {
  if (moneyText) moneyText->setText(std::to_string(value));
  if (scoreAnim) scoreAnim->replay();
}

void UIController::UpdateLevelTextLean(int levelToShow) {
  if (levelTextLean) levelTextLean->setArgument(0, std::to_string(levelToShow));
}

void UIController::ActivateInGameUI() {
  // Only the first tap after another screen switches; later taps of the run change nothing.
  if (canvasAnim && canvasAnim->getBool("in game")) return;
  SetBool("in game", true);
  SetBool("blending", false);
  SetBool("game over", false);
  SetBool("restart", false);
  Show(crossesParent, false);
  Show(prizeAnimObject, false);
  ToggleCoinRewardAdButton(false);
}

void UIController::ActivateGameOverUI() {
  SetBool("in game", false);
  Show(crossesParent, true);
  SetBool("game over", true);
}

void UIController::ActivateRestartUI() {
  SetBool("restart", true);
  SetBool("in game", false);
}

void UIController::ActivateShopUI() {
  if (GameController::Instance) GameController::Instance->CheckCoinRewardAdButton();
  SetBool("in game", false);
  if (canvasAnim) canvasAnim->setTrigger("firstShopTrigger");
}

void UIController::ToggleRestartPanel(bool isActive) { Show(restartPanel, isActive); }

void UIController::UpdateContinueTimer(float percentage) {
  if (continueFill) continueFill->setFillAmount(percentage);
}

void UIController::UpdateButtons() {
  const GameController* gc = GameController::Instance;
  if (!gc) return;
  if (vibLean) vibLean->setPhraseKey(gc->vibOn ? "VibrationOn" : "VibrationOff");
  if (vibImage) vibImage->setColor(onOffColors[gc->vibOn ? 0 : 1]);
  if (soundLean) soundLean->setPhraseKey(gc->soundOn ? "SoundOn" : "SoundOff");
  if (soundImage) soundImage->setColor(onOffColors[gc->soundOn ? 0 : 1]);
}

void UIController::ToggleShop(bool isActive) {
  // The unlock check runs before the panel shows, so its first view already has the new unlocks.
  if (isActive && GameController::Instance && GameController::Instance->envControl)
    GameController::Instance->envControl->CheckUnlockedConditions();
  Show(shopPanel, isActive);
}

void UIController::RestartLevel() {
  if (GameController::Instance) GameController::Instance->Reset();
  SetBool("game over", false);
  SetBool("restart", false);
  ActivateShopUI();
  ToggleRestartPanel(false);
}

void UIController::ToggleVibration() {
  GameController* gc = GameController::Instance;
  gc->vibOn = !gc->vibOn;
  UpdateButtons();
  gc->SaveProgress();
}

void UIController::ToggleSound() {
  GameController* gc = GameController::Instance;
  gc->soundOn = !gc->soundOn;
  UpdateButtons();
  gc->SaveProgress();
}

void UIController::ToggleSettingsMenu(bool activate) {
  GameController* gc = GameController::Instance;
  Show(settingsMenu, activate);
  auto& time = runtime().time();
  if (activate) {
    gc->gameState = GameState::Idle;
    time.setTimeScale(0.0f);
  } else if (gc->gameState == GameState::Over) {
    time.setTimeScale(0.5f);
  } else {
    gc->gameState = GameState::Peeling;
    time.setTimeScale(1.0f);
  }
}

void UIController::UpdateClaimCoins(int juiceValue) {
  const int bonus = GameController::Instance->CalculateCafeBonus(juiceValue);
  if (juiceText) juiceText->setText(": $" + std::to_string(juiceValue));
  if (cafeBonusCoinText) cafeBonusCoinText->setText(": $" + std::to_string(bonus));
  if (totalCoinText) totalCoinText->setText("$" + std::to_string(juiceValue + bonus));
}

void UIController::ToggleRewardClaimButton(bool isActive) {
  if (claimMultiplyText) claimMultiplyText->setArgument(0, std::to_string(GameController::Instance->claimMultiplier));
  Show(rewardClaimButton, isActive);
}

void UIController::UpdateColorGradient(glm::vec4 col1, glm::vec4 col2) {
  if (!GameRoot::Instance || !GameRoot::Instance->TextGradientConfig) return;
  GameRoot::Instance->TextGradientConfig->Color1 = col1;
  GameRoot::Instance->TextGradientConfig->Color2 = col2;
}

void UIController::PlayCoinUpdateEffect() { Restart(prizeEffect); }

void UIController::PlayAddedScore(int currentFruitIndex) {
  if (!addedScoreTexts.empty()) {
    const auto index = static_cast<std::size_t>(currentScoreIndex) % addedScoreTexts.size();
    Restart(addedScoreTexts[index]);
  }
  // Nine pops in rotation, 0 to 8; the rotation carries on across levels.
  currentScoreIndex = currentScoreIndex + 1 > 8 ? 0 : currentScoreIndex + 1;
  if (currentFruitIndex >= 0 && static_cast<std::size_t>(currentFruitIndex) < fruitAnims.size() &&
      fruitAnims[static_cast<std::size_t>(currentFruitIndex)])
    fruitAnims[static_cast<std::size_t>(currentFruitIndex)]->replay();
}

void UIController::ActivateDeliText() {
  Restart(deliciousObject);
  Restart(frenzyParticleUI);
}

void UIController::ToggleFruitAnims(bool isActive) {
  for (auto* anim : fruitAnims)
    if (anim) anim->setEnabled(isActive);
}

void UIController::SetupProgressBar(int fruitCount) {
  Show(crossesParent, false);
  const int shown = std::min(fruitCount, 3);
  for (auto& list : fillImages) {
    for (auto* image : list) image->object().setActive(false);
    for (int i = 0; i < shown && static_cast<std::size_t>(i) < list.size(); ++i) {
      list[static_cast<std::size_t>(i)]->object().setActive(true);
      list[static_cast<std::size_t>(i)]->setFillAmount(0.0f);
    }
  }
  for (auto* back : fillImages[0]) back->setSprite(emptySprite);
}

void UIController::UpdateProgressBar(int currentFruitIndex, float percentage) {
  const auto i = static_cast<std::size_t>(currentFruitIndex);
  if (currentFruitIndex < 0 || i >= fillImages[1].size()) return;
  fillImages[1][i]->setFillAmount(percentage);
  if (percentage >= 1.0f && i < fillImages[0].size()) fillImages[0][i]->setSprite(filledSprite);
}

void UIController::ActivateBlendingUI() {
  SetBool("blending", true);
  SetBool("in game", false);
}

void UIController::ToggleClaimPanel(bool isActive) { Show(claimPanel, isActive); }

void UIController::ActivateFrenzy() {
  Restart(frenzyParticleUI);
  Restart(frenzyObject);
}

void UIController::ActivateNextLevelText(int levelToShow) {
  if (nextLevelLean) nextLevelLean->setArgument(0, std::to_string(levelToShow));
  UpdateLevelTextLean(levelToShow);
  Restart(nextLevelObject);
}

void UIController::ActivateLevelEndObject() { Restart(levelEndObject); }

void UIController::ActivateClaimUI() { SetBool("blending", false); }

void UIController::ActivatePrize(int value) {
  if (prizeText) prizeText->setText("+" + std::to_string(value));
  Restart(prizeAnimObject);
}

void UIController::RandomizeMessages() {
  if (preBlenderLean && !randomPreBlenderMessages.empty())
    preBlenderLean->setPhraseKey(randomPreBlenderMessages[static_cast<std::size_t>(
        random().range(0, static_cast<int>(randomPreBlenderMessages.size())))]);
  if (postBlenderLean && !randomPostBlenderMessages.empty())
    postBlenderLean->setPhraseKey(randomPostBlenderMessages[static_cast<std::size_t>(
        random().range(0, static_cast<int>(randomPostBlenderMessages.size())))]);
}

void UIController::PrivacyPolicyButton() {
  // The address is a build setting: it is checked, never logged.
  const auto* settings = runtime().service<const Config::GameSettings>();
  if (!settings || settings->privacyPolicyUrl.empty()) {
    eng::log::warn("privacy policy: no address is set; nothing opened");
    return;
  }
  if (settings->privacyPolicyUrl.rfind("https://", 0) != 0) {
    eng::log::warn("privacy policy: the address set is not an https:// address; nothing opened");
    return;
  }
  static eng::SystemUrlOpener systemBrowser;
  eng::UrlOpener* opener = runtime().service<eng::UrlOpener>();
  (opener ? opener : &systemBrowser)->open(settings->privacyPolicyUrl);
}

}  // namespace Tarnwick::Views
