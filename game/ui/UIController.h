// The heads-up display and the screen panels: level caption, coins, the
// revive offer and its ring, game-over crosses, the menu and shop switches,
// the sound and vibration switches. It decides nothing; the controllers call it.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/inject/View.h"

namespace eng {
class Animator;
class SceneObject;
class Transform;
namespace ui {
class Image;
class Text;
class LocalizedText;
}  // namespace ui
}  // namespace eng

namespace Tarnwick::Views {

class UIController : public eng::inject::View {
 public:
  std::vector<std::string> randomPreBlenderMessages;
  std::vector<std::string> randomPostBlenderMessages;
  eng::ui::LocalizedText* preBlenderLean = nullptr;
  eng::ui::LocalizedText* postBlenderLean = nullptr;
  eng::Animator* canvasAnim = nullptr;
  eng::SceneObject* frenzyObject = nullptr;
  eng::SceneObject* frenzyParticleUI = nullptr;
  eng::SceneObject* deliciousObject = nullptr;
  eng::SceneObject* nextLevelObject = nullptr;
  eng::SceneObject* levelEndObject = nullptr;
  eng::SceneObject* restartPanel = nullptr;
  eng::SceneObject* crossesParent = nullptr;
  eng::SceneObject* shopPanel = nullptr;
  eng::SceneObject* claimPanel = nullptr;
  eng::SceneObject* coinRewardAdButton = nullptr;
  eng::SceneObject* prizeAnimObject = nullptr;
  eng::SceneObject* prizeEffect = nullptr;
  eng::ui::LocalizedText* nextLevelLean = nullptr;
  eng::ui::LocalizedText* levelTextLean = nullptr;
  eng::Transform* fillImagesParent = nullptr;
  eng::Transform* backImagesParent = nullptr;
  std::vector<eng::Animator*> fruitAnims;
  std::string filledSprite;
  std::string emptySprite;
  eng::ui::Image* continueFill = nullptr;
  std::vector<eng::SceneObject*> addedScoreTexts;
  eng::Animator* scoreAnim = nullptr;
  eng::ui::Text* moneyText = nullptr;
  std::array<std::vector<eng::ui::Image*>, 3> fillImages;
  eng::SceneObject* rewardClaimButton = nullptr;
  eng::ui::LocalizedText* claimMultiplyText = nullptr;
  eng::ui::Text* prizeText = nullptr;
  eng::ui::Text* cafeBonusCoinText = nullptr;
  eng::ui::Text* juiceText = nullptr;
  eng::ui::Text* totalCoinText = nullptr;
  eng::SceneObject* settingsMenu = nullptr;
  eng::ui::Image* soundImage = nullptr;
  eng::ui::Image* vibImage = nullptr;
  eng::ui::LocalizedText* soundLean = nullptr;
  eng::ui::LocalizedText* vibLean = nullptr;
  std::array<glm::vec4, 2> onOffColors{glm::vec4(1.0f), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)};
  int currentScoreIndex = 0;
  // The rating panel and its filled stars, in star order; the game controller shows and fills them.
  eng::SceneObject* ratePanel = nullptr;
  std::vector<eng::ui::Image*> ratedStars;

  void ToggleCoinRewardAdButton(bool isActive);
  void UpdateMoney(int value);
  void UpdateLevelTextLean(int levelToShow);
  void ActivateInGameUI();
  void ActivateGameOverUI();
  void ActivateRestartUI();
  void ActivateShopUI();
  void ToggleRestartPanel(bool isActive);
  void UpdateContinueTimer(float percentage);
  void UpdateButtons();
  void ToggleShop(bool isActive);
  void RestartLevel();
  void ToggleVibration();
  void ToggleSound();
  void ToggleSettingsMenu(bool activate);
  void UpdateClaimCoins(int juiceValue);
  void ToggleRewardClaimButton(bool isActive);
  void UpdateColorGradient(glm::vec4 col1, glm::vec4 col2);
  void PlayCoinUpdateEffect();
  void PlayAddedScore(int currentFruitIndex);
  void ActivateDeliText();
  void ToggleFruitAnims(bool isActive);
  void SetupProgressBar(int fruitCount);
  void UpdateProgressBar(int currentFruitIndex, float percentage);
  void ActivateBlendingUI();
  void ToggleClaimPanel(bool isActive);
  void ActivateFrenzy();
  void ActivateNextLevelText(int levelToShow);
  void ActivateLevelEndObject();
  void ActivateClaimUI();
  void ActivatePrize(int value);
  void RandomizeMessages();
  // Opens the privacy-policy page (a build setting) in the system's browser; only https:// addresses.
  void PrivacyPolicyButton();

  void awake() override;

 private:
  static void Show(eng::SceneObject* object, bool visible);
  // Hides and shows again in one call, so the object's show effect plays from the start.
  static void Restart(eng::SceneObject* object);
  void SetBool(const char* name, bool value);
};

}  // namespace Tarnwick::Views
