/*
 * Builds the claim panel from the bottom layer up: a shadow, the face over it, then the text
 * lines, the total and two buttons on the face. On the way it hands the UI controller pointers to
 * the amounts, which start empty, and to the title phrase, the multiply button and the panel.
 * Presses go to the current level through the game controller, not to anything captured while
 * building.
 */
#include "game/ui/panels/ClaimPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

namespace {

// Looked up again at each press, so a button never holds on to a level that has since been
// replaced. Null without a game controller or a level, and the press then does nothing.
LevelController* Level() {
  GameController* gc = GameController::Instance;
  return gc ? gc->levelController : nullptr;
}

eng::ui::Text& ClaimLine(HudBuilder& hud, eng::SceneObject& panel, const char* name, const char* icon,
                         const std::string& phrase, const ClaimLineStyle& style, const ClaimLineSpot& spot) {
  auto& line = hud.Placed(name, panel, {0.5f, 1.0f}, {0.0f, spot.y}, style.size);
  line.addBehaviour<eng::ui::HorizontalLayout>().setSpacing(style.spacing);
  // The icon, phrase and amount are made in reading order as children of the row. The amount gets
  // no phrase; its text is returned for the caller to keep.
  hud.Icon(line, icon, spot.iconColour, {0.0f, 0.5f}, {0.0f, 0.0f}, style.iconSize);
  auto& label = hud.Node("Label", line);
  hud.Label(label, "", style.fontSize, style.colour, false);
  hud.Phrase(label, phrase);
  auto& value = hud.Node("Value", line);
  return hud.Label(value, "", style.fontSize, style.colour);
}

void Total(HudBuilder& hud, eng::SceneObject& panel, const ClaimLayout& layout) {
  auto& rule = hud.Placed("Rule", panel, layout.rule.place);
  hud.Picture(rule, "white", layout.rule.colour);
  auto& caption = hud.Placed("TotalCaption", panel, layout.totalCaption.place);
  hud.Label(caption, "", layout.totalCaption.fontSize, layout.totalCaption.colour);
  hud.Phrase(caption, "Total");
  const ClaimTotalLayout& t = layout.total;
  auto& total = hud.Placed("Total", panel, t.place);
  total.addBehaviour<eng::ui::HorizontalLayout>().setSpacing(t.spacing);
  hud.Coin(total, {{0.0f, 0.5f}, {0.0f, 0.0f}, t.coinSize});
  auto& text = hud.Node("Text", total);
  hud.ui.totalCoinText = &hud.Label(text, "", t.fontSize, t.colour);
  hud.ui.totalCoinText->setOutline(t.outline.colour, t.outline.width);
}

void Buttons(HudBuilder& hud, eng::SceneObject& panel, const ClaimLayout& layout) {
  UIController& ui = hud.ui;
  auto& multiply = hud.PillButton("MultiplyClaim", panel, layout.multiply.pill, "video", "ClaimMultiplied", [] {
    if (LevelController* level = Level()) level->WatchAdToMultiplyReward();
  });
  hud.Pulsing(multiply, layout.multiply.pulse);
  // Hidden returns the object it was given, so this keeps the button itself. It starts inactive,
  // while the plain claim button below shows with the panel.
  ui.rewardClaimButton = &HudBuilder::Hidden(multiply);
  // The path follows the names PillButton gives its parts: the button's name plus Face, the same
  // name plus Label, then Text. Renaming them there means changing it here.
  ui.claimMultiplyText =
      multiply.find("MultiplyClaimFace/MultiplyClaimLabel/Text")->getBehaviour<eng::ui::LocalizedText>();
  hud.PillButton("Claim", panel, layout.claim, nullptr, "Claim", [] {
    if (LevelController* level = Level()) level->DefaultClaim();
  });
}

}  // namespace

void BuildClaimPanel(HudBuilder& hud, eng::SceneObject& safe, const ClaimLayout& layout) {
  UIController& ui = hud.ui;
  auto& claim = HudBuilder::Hidden(hud.Placed("ClaimPanel", safe, layout.panel));
  hud.PanelShadow(claim);
  auto& panel = hud.Node("Panel", claim);
  hud.Picture(panel, "rounded", layout.panelColour, true).setRaycastTarget(true);

  auto& title = hud.Placed("PostBlender", panel, layout.title.place);
  hud.Label(title, "", layout.title.fontSize, layout.title.colour);
  ui.postBlenderLean = &hud.Phrase(title, "PostBlend0");
  ui.juiceText = &ClaimLine(hud, panel, "JuiceLine", "drop", "Juice", layout.line, layout.juice);
  ui.cafeBonusCoinText = &ClaimLine(hud, panel, "CafeBonusLine", "cup", "CafeBonus", layout.line, layout.cafeBonus);
  Total(hud, panel, layout);
  Buttons(hud, panel, layout);
  ui.claimPanel = &claim;
  // Put on the outer object, so the shadow and the face pop as one.
  hud.PopIn(claim, layout.pop);
}

}  // namespace Tarnwick::Views
