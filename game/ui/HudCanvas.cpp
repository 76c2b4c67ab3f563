#include "game/ui/HudCanvas.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/CanvasScreens.h"
#include "game/ui/GameSprites.h"
#include "game/ui/SafeAreaFitter.h"
#include "game/ui/SafeAreaHelper.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

namespace {

using eng::SceneObject;
using glm::vec2;
using glm::vec4;
namespace widgets = eng::ui;

// The HUD's palette: bright, friendly colours over the 3D scene, dark rims so white text reads on fruit.

// Shorthands for building the tree; every element gets a rectangle transform.
struct Hud {
  Hud(eng::Scene& s, UIController& controller, widgets::Canvas& c, const HudPalette& p)
      : scene(s), ui(controller), canvas(c), palette(p) {}

  SceneObject& Node(const std::string& name, SceneObject& parent) {
    auto& o = scene.createObject(name, &parent);
    o.addBehaviour<widgets::RectTransform>().fill();
    return o;
  }
  SceneObject& Placed(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position, vec2 size) {
    auto& o = Node(name, parent);
    Rect(o).place(anchor, position, size);
    return o;
  }
  SceneObject& Hidden(SceneObject& o) {
    o.setActive(false);
    return o;
  }
  static widgets::RectTransform& Rect(SceneObject& o) { return *o.getBehaviour<widgets::RectTransform>(); }

  // Pictures are decoration unless they say otherwise: only buttons and panels take taps from the game.
  widgets::Image& Picture(SceneObject& o, const char* sprite, vec4 colour, bool sliced = false) {
    auto& image = o.addBehaviour<widgets::Image>(sprite);
    image.setColor(colour);
    image.setRaycastTarget(false);
    if (sliced) image.setType(widgets::ImageType::Sliced);
    return image;
  }
  widgets::Image& Icon(SceneObject& parent, const char* sprite, vec4 colour, vec2 anchor, vec2 position, vec2 size) {
    auto& image = Picture(Placed(sprite, parent, anchor, position, size), sprite, colour);
    image.setPreserveAspect(true);
    return image;
  }
  widgets::Text& Label(SceneObject& o, std::string text, float size, vec4 colour, bool bold = true) {
    auto& t = o.addBehaviour<widgets::Text>(std::move(text));
    t.setFontSize(size).setColor(colour).setStyle(bold ? widgets::FontStyle::Bold : widgets::FontStyle::Regular);
    t.setShrinkToFit(true, 0.45f);
    return t;
  }
  // White text with a dark rim and a soft drop, readable over any fruit or café.
  widgets::Text& HudLabel(SceneObject& o, std::string text, float size) {
    auto& t = Label(o, std::move(text), size, palette.White);
    t.setOutline(palette.Rim, size > 40.0f ? 3.5f : 2.5f).setShadow(vec4(0.0f, 0.0f, 0.0f, 0.35f), {0.0f, -3.0f});
    return t;
  }
  widgets::LocalizedText& Phrase(SceneObject& o, const std::string& key) {
    auto& l = o.addBehaviour<widgets::LocalizedText>();
    l.setPhraseKey(key);
    return l;
  }
  widgets::Button& Press(SceneObject& o, std::function<void()> onClick) {
    if (auto* image = o.getBehaviour<widgets::Image>()) image->setRaycastTarget(true);
    return o.addBehaviour<widgets::Button>(std::move(onClick));
  }
  // A pill button with an optional icon on its left and a phrase on it.
  SceneObject& PillButton(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position, vec2 size,
                          vec4 colour, const char* icon, const std::string& phrase, float textSize,
                          std::function<void()> onClick) {
    auto& o = Placed(name, parent, anchor, position, size);
    // A darker lip under the pill gives it depth.
    auto& lip = Placed(name + "Lip", o, {0.5f, 0.5f}, {0.0f, -5.0f}, size);
    Picture(lip, "pill", vec4(glm::vec3(colour) * 0.7f, 1.0f), true);
    auto& face = Node(name + "Face", o);
    Picture(face, "pill", colour, true);
    auto& row = Node(name + "Label", face);
    Rect(row).fill(12.0f);
    row.addBehaviour<widgets::HorizontalLayout>().setSpacing(size.y * 0.14f);
    if (icon) Icon(row, icon, palette.White, {0.0f, 0.5f}, {0.0f, 0.0f}, vec2(size.y * 0.56f));
    auto& label = Node("Text", row);
    Label(label, "", textSize, palette.White).setShadow(vec4(0.0f, 0.0f, 0.0f, 0.25f), {0.0f, -2.0f});
    Phrase(label, phrase);
    o.addBehaviour<widgets::Image>("white").setColor(vec4(0.0f));  // the whole pill, lip included, takes the tap
    Press(o, std::move(onClick)).setTargetImage(face.getBehaviour<widgets::Image>());
    return o;
  }
  // A round button with an icon, for the gear and the close buttons.
  SceneObject& RoundButton(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position, float size,
                           vec4 colour, const char* icon, vec4 iconColour, std::function<void()> onClick) {
    auto& o = Placed(name, parent, anchor, position, vec2(size));
    Picture(o, "circle", colour);
    Icon(o, icon, iconColour, {0.5f, 0.5f}, {0.0f, 0.0f}, vec2(size * 0.56f));
    Press(o, std::move(onClick));
    return o;
  }
  // A coin with a dollar on it.
  SceneObject& Coin(SceneObject& parent, vec2 anchor, vec2 position, float size) {
    auto& coin = Placed("Coin", parent, anchor, position, vec2(size));
    Picture(coin, "coin", palette.White).setPreserveAspect(true);
    auto& sign = Node("Dollar", coin);
    Rect(sign).stretch({0, 0}, {1, 1}, {0.0f, size * 0.04f}, {0.0f, size * 0.04f});
    Label(sign, "$", size * 0.55f, palette.GoldDeep);
    return coin;
  }
  // A panel that spans the screen with its content fitted to the safe area.
  SceneObject& SafeContent(SceneObject& parent) {
    auto& content = Node("SafeArea", parent);
    auto& helper = content.addBehaviour<SafeAreaHelper>();
    auto& fitter = content.addBehaviour<SafeAreaFitter>();
    fitter.helper = &helper;
    eng::Ref<SafeAreaFitter> ref(&fitter, fitter.lifeToken());
    canvas.addScreenListener([ref](const widgets::Screen&) {
      if (SafeAreaFitter* f = ref.get()) f->Fit();
    });
    return content;
  }
  // The short grow-in of a pop-up; `duration` 0 keeps it shown.
  Behaviours::UiPop& Pop(SceneObject& o, float duration, float startScale = 0.3f, float rise = 0.0f) {
    o.addBehaviour<widgets::CanvasGroup>();
    auto& pop = o.addBehaviour<Behaviours::UiPop>();
    pop.duration = duration;
    pop.startScale = startScale;
    pop.rise = rise;
    pop.hideWhenDone = duration > 0.0f;
    return pop;
  }

  eng::Scene& scene;
  UIController& ui;
  widgets::Canvas& canvas;
  const HudPalette& palette;
};

GameController* Game() { return GameController::Instance; }

// A quick swell, for the coin counter and the progress segments when they change.
std::shared_ptr<eng::AnimatorController> Bump(float peak) {
  auto clip = std::make_shared<eng::AnimationClip>("Bump", 0.25f);
  clip->curve(eng::AnimationBinding::localScale())
      .key(0.0f, glm::vec3(1.0f), eng::Ease::OutQuad)
      .key(0.08f, glm::vec3(peak, peak, 1.0f), eng::Ease::InOutSine)
      .key(0.25f, glm::vec3(1.0f));
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->addState("Bump", clip);
  return controller;
}

eng::Animator& Bumper(SceneObject& o, float peak) {
  auto& animator = o.addBehaviour<eng::Animator>();
  animator.setController(Bump(peak));
  animator.play("Bump", 1.0f);  // at rest until the first replay
  return animator;
}

void TopBar(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  auto& bar = hud.Node("TopBar", safe);
  hud.RoundButton("SettingsButton", bar, {0.0f, 1.0f}, {18.0f, -18.0f}, 66.0f, hud.palette.Shade, "gear",
                  hud.palette.White, [&ui] { ui.ToggleSettingsMenu(true); });

  auto& caption = hud.Placed("LevelCaption", bar, {0.5f, 1.0f}, {-6.0f, -22.0f}, {190.0f, 58.0f});
  hud.HudLabel(caption, "", 38.0f);
  ui.levelTextLean = &hud.Phrase(caption, "LevelCaption");

  auto& counter = hud.Placed("CoinCounter", bar, {1.0f, 1.0f}, {-16.0f, -24.0f}, {158.0f, 54.0f});
  ui.prizeEffect = &hud.Hidden(hud.Placed("PrizeEffect", counter, {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 150.0f}));
  hud.Picture(*ui.prizeEffect, "glow", vec4(1.0f, 0.9f, 0.4f, 1.0f));
  hud.Pop(*ui.prizeEffect, 0.5f, 0.5f).fadeTime = 0.35f;
  auto& pill = hud.Node("Pill", counter);
  ui.scoreAnim = &Bumper(pill, 1.18f);
  hud.Picture(pill, "pill", hud.palette.Shade, true);
  hud.Coin(pill, {0.0f, 0.5f}, {4.0f, 0.0f}, 50.0f);
  auto& money = hud.Node("Money", pill);
  hud.Rect(money).stretch({0, 0}, {1, 1}, {60.0f, 2.0f}, {-18.0f, -2.0f});
  ui.moneyText = &hud.HudLabel(money, "0", 32.0f);
  ui.moneyText->setAlignment(widgets::HorizontalAlign::Right);

  // The prize drops in under the counter and drifts up towards it.
  ui.prizeAnimObject = &hud.Hidden(hud.Placed("Prize", bar, {1.0f, 1.0f}, {-18.0f, -136.0f}, {190.0f, 60.0f}));
  ui.prizeAnimObject->addBehaviour<widgets::HorizontalLayout>().setSpacing(6.0f).setAlignment(
      widgets::HorizontalAlign::Right);
  hud.Coin(*ui.prizeAnimObject, {0.0f, 0.5f}, {0.0f, 0.0f}, 44.0f);
  auto& prize = hud.Node("PrizeText", *ui.prizeAnimObject);
  ui.prizeText = &hud.Label(prize, "", 40.0f, hud.palette.Gold);
  ui.prizeText->setOutline(hud.palette.GoldDeep, 3.0f);
  hud.Pop(*ui.prizeAnimObject, 1.1f, 0.4f, 24.0f);
}

// Three parents laid over each other, each a row of three cells: backgrounds, fills and crosses line up
// because each shows the same number of segments, centred.
SceneObject& Segments(Hud& hud, SceneObject& parent, const char* name, vec2 cell, float extraHeight) {
  auto& row = hud.Node(name, parent);
  hud.Rect(row).stretch({0, 0}, {1, 1}, {0.0f, -extraHeight}, {0.0f, extraHeight});
  row.addBehaviour<widgets::GridLayout>()
      .setCellSize(cell)
      .setSpacing({12.0f, 0.0f})
      .setColumns(3)
      .setAlignment(widgets::GridLayout::Alignment::MiddleCenter);
  for (int i = 0; i < 3; ++i) hud.Node(std::string(name) + std::to_string(i), row);
  return row;
}

void ProgressBar(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  auto& bar = hud.Placed("ProgressBar", safe, {0.5f, 1.0f}, {0.0f, -98.0f}, {380.0f, 28.0f});
  const vec2 cell(118.0f, 28.0f);
  auto& back = Segments(hud, bar, "ProgressBack", cell, 0.0f);
  auto& fill = Segments(hud, bar, "ProgressFill", cell, 0.0f);
  auto& crosses = Segments(hud, bar, "Crosses", {cell.x, 52.0f}, 12.0f);
  for (int i = 0; i < 3; ++i) {
    const auto index = static_cast<std::size_t>(i);
    hud.Picture(back.child(index), "segment_empty", hud.palette.White, true);
    auto& f = hud.Picture(fill.child(index), "segment_fill", hud.palette.Peel, true);
    f.setFill(widgets::FillMethod::Horizontal, widgets::FillOrigin::Left);
    f.setFillAmount(0.0f);
    ui.fruitAnims.push_back(&Bumper(fill.child(index), 1.12f));
    hud.Picture(crosses.child(index), "cross", hud.palette.Red).setPreserveAspect(true);
  }
  ui.backImagesParent = &back.transform();
  ui.fillImagesParent = &fill.transform();
  ui.crossesParent = &crosses;
  ui.emptySprite = "segment_empty";
  ui.filledSprite = "segment_full";
}

void ScorePops(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  auto& pops = hud.Node("ScorePops", safe);
  // Spread above the knife, so a fast run of cuts reads as a spray rather than one flickering number.
  for (int i = 0; i < 9; ++i) {
    const vec2 at(-120.0f + 30.0f * static_cast<float>(i), 80.0f + static_cast<float>((i * 37) % 70));
    auto& pop = hud.Hidden(hud.Placed("Pop" + std::to_string(i), pops, {0.5f, 0.5f}, at, {120.0f, 60.0f}));
    hud.HudLabel(pop, "+1", 38.0f);
    hud.Pop(pop, 0.7f, 0.5f, 70.0f).fadeTime = 0.3f;
    ui.addedScoreTexts.push_back(&pop);
  }
}

// Pieces flying out of a point; the object hides itself when they are done.
SceneObject& Burst(Hud& hud, SceneObject& parent, const char* name, vec2 at, int pieces, float distance,
                   float duration) {
  auto& burst = hud.Hidden(hud.Placed(name, parent, {0.5f, 0.5f}, at, {10.0f, 10.0f}));
  const vec4 colours[] = {hud.palette.Gold, hud.palette.White, hud.palette.Peel, hud.palette.Lime};
  for (int i = 0; i < pieces; ++i) {
    auto& piece =
        hud.Placed("Piece" + std::to_string(i), burst, {0.5f, 0.5f}, {0.0f, 0.0f}, vec2(i % 3 == 0 ? 26.0f : 36.0f));
    hud.Picture(piece, i % 3 == 0 ? "circle" : "star", colours[i % 4]);
  }
  auto& b = burst.addBehaviour<Behaviours::UiBurst>();
  b.distance = distance;
  b.duration = duration;
  return burst;
}

SceneObject& Banner(Hud& hud, SceneObject& parent, const char* name, const std::string& phrase, float y,
                    float duration) {
  auto& banner = hud.Hidden(hud.Placed(name, parent, {0.5f, 0.5f}, {0.0f, y}, {500.0f, 130.0f}));
  auto& rays = hud.Placed("Rays", banner, {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 360.0f});
  hud.Picture(rays, "rays", vec4(1.0f, 0.9f, 0.45f, 0.5f));
  rays.addBehaviour<Behaviours::UiSpin>().degreesPerSecond = 45.0f;
  auto& word = hud.Node("Word", banner);
  hud.Label(word, "", 76.0f, hud.palette.White)
      .setOutline(hud.palette.Rim, 4.0f)
      .setShadow(vec4(0, 0, 0, 0.35f), {0.0f, -5.0f});
  hud.Phrase(word, phrase);
  hud.Pop(banner, duration, 0.2f, 20.0f).growTime = 0.35f;
  return banner;
}

void Banners(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  ui.frenzyObject = &Banner(hud, safe, "FrenzyBanner", "Frenzy", 190.0f, 1.4f);
  ui.frenzyObject->find("Word")->getBehaviour<widgets::Text>()->setGradient(vec4(1.0f, 0.95f, 0.45f, 1.0f),
                                                                            hud.palette.Orange);
  ui.frenzyParticleUI = &Burst(hud, safe, "FrenzyBurst", {0.0f, 190.0f}, 12, 210.0f, 0.8f);
  ui.deliciousObject = &Banner(hud, safe, "DeliciousBanner", "Delicious", 190.0f, 1.6f);
  ui.deliciousObject->find("Word")->addBehaviour<Behaviours::JuiceGradientText>();
  ui.levelEndObject = &Burst(hud, safe, "LevelEnd", {0.0f, 120.0f}, 16, 280.0f, 1.2f);

  auto& next = hud.Hidden(hud.Placed("NextLevel", safe, {0.5f, 0.5f}, {0.0f, 150.0f}, {440.0f, 84.0f}));
  hud.Picture(next, "pill", hud.palette.Shade, true);
  auto& text = hud.Node("Text", next);
  hud.Rect(text).fill(10.0f);
  hud.HudLabel(text, "", 40.0f);
  ui.nextLevelLean = &hud.Phrase(text, "NextLevel");
  ui.nextLevelObject = &next;
  hud.Pop(next, 1.8f, 0.4f, 30.0f);
}

void MenuScreens(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  auto& hint = hud.Node("TapHint", safe);
  auto& hintText = hud.Placed("Text", hint, {0.5f, 0.0f}, {0.0f, 112.0f}, {470.0f, 60.0f});
  hud.HudLabel(hintText, "", 36.0f);
  hud.Phrase(hintText, "TapToPlay");
  hintText.addBehaviour<Behaviours::UiPulse>().amplitude = 0.05f;

  auto& menu = hud.Node("Menu", safe);
  auto& shop = hud.Placed("ShopButton", menu, {0.0f, 0.0f}, {26.0f, 230.0f}, {124.0f, 132.0f});
  hud.Picture(shop, "rounded", hud.palette.Orange, true);
  hud.Icon(shop, "bag", hud.palette.White, {0.5f, 1.0f}, {0.0f, -16.0f}, {64.0f, 64.0f});
  auto& shopLabel = hud.Placed("Label", shop, {0.5f, 0.0f}, {0.0f, 12.0f}, {112.0f, 38.0f});
  hud.Label(shopLabel, "", 28.0f, hud.palette.White).setShadow(vec4(0, 0, 0, 0.25f), {0.0f, -2.0f});
  hud.Phrase(shopLabel, "Shop");
  hud.Press(shop, [&ui] { ui.ToggleShop(true); });
  hud.Pop(shop, 0.0f, 0.6f).growTime = 0.35f;

  auto& coins = hud.PillButton("CoinRewardAdButton", menu, {1.0f, 0.5f}, {-18.0f, 170.0f}, {244.0f, 76.0f},
                               hud.palette.Green, "video", "FreeCoins", 26.0f, [] {
                                 if (GameController* gc = Game()) gc->WatchRewardCoinAd();
                               });
  coins.addBehaviour<Behaviours::UiPulse>();
  ui.coinRewardAdButton = &coins;
}

void BlendingScreen(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  auto& blending = hud.Node("Blending", safe);
  auto& pre = hud.Placed("PreBlender", blending, {0.5f, 0.0f}, {0.0f, 230.0f}, {480.0f, 110.0f});
  hud.HudLabel(pre, "", 46.0f).setWrap(true);
  ui.preBlenderLean = &hud.Phrase(pre, "PreBlend0");
  pre.addBehaviour<Behaviours::UiPulse>().amplitude = 0.04f;
}

// One line of the claim breakdown, centred: an icon, the phrase, and the amount right after it.
widgets::Text& ClaimLine(Hud& hud, SceneObject& panel, const char* name, float y, const char* icon, vec4 iconColour,
                         const std::string& phrase) {
  auto& line = hud.Placed(name, panel, {0.5f, 1.0f}, {0.0f, y}, {390.0f, 50.0f});
  line.addBehaviour<widgets::HorizontalLayout>().setSpacing(2.0f);
  hud.Icon(line, icon, iconColour, {0.0f, 0.5f}, {0.0f, 0.0f}, {58.0f, 44.0f});
  auto& label = hud.Node("Label", line);
  hud.Label(label, "", 30.0f, hud.palette.Ink, false);
  hud.Phrase(label, phrase);
  auto& value = hud.Node("Value", line);
  return hud.Label(value, "", 30.0f, hud.palette.Ink);
}

void ClaimPanel(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  auto& claim = hud.Hidden(hud.Placed("ClaimPanel", safe, {0.5f, 0.5f}, {0.0f, -10.0f}, {450.0f, 560.0f}));
  auto& shadow = hud.Node("Shadow", claim);
  hud.Rect(shadow).stretch({0, 0}, {1, 1}, {-18.0f, -28.0f}, {18.0f, 10.0f});
  hud.Picture(shadow, "shadow", vec4(0.0f, 0.0f, 0.0f, 0.3f), true);
  auto& panel = hud.Node("Panel", claim);
  hud.Picture(panel, "rounded", hud.palette.White, true).setRaycastTarget(true);

  auto& title = hud.Placed("PostBlender", panel, {0.5f, 1.0f}, {0.0f, -26.0f}, {400.0f, 64.0f});
  hud.Label(title, "", 38.0f, hud.palette.Ink);
  ui.postBlenderLean = &hud.Phrase(title, "PostBlend0");

  ui.juiceText = &ClaimLine(hud, panel, "JuiceLine", -118.0f, "drop", hud.palette.Peel, "Juice");
  ui.cafeBonusCoinText =
      &ClaimLine(hud, panel, "CafeBonusLine", -176.0f, "cup", vec4(0.55f, 0.35f, 0.2f, 1.0f), "CafeBonus");
  auto& rule = hud.Placed("Rule", panel, {0.5f, 1.0f}, {0.0f, -222.0f}, {360.0f, 3.0f});
  hud.Picture(rule, "white", vec4(hud.palette.Ink.x, hud.palette.Ink.y, hud.palette.Ink.z, 0.12f));
  auto& totalCaption = hud.Placed("TotalCaption", panel, {0.5f, 1.0f}, {0.0f, -236.0f}, {300.0f, 36.0f});
  hud.Label(totalCaption, "", 26.0f, hud.palette.InkSoft);
  hud.Phrase(totalCaption, "Total");
  auto& total = hud.Placed("Total", panel, {0.5f, 1.0f}, {0.0f, -276.0f}, {380.0f, 76.0f});
  total.addBehaviour<widgets::HorizontalLayout>().setSpacing(12.0f);
  hud.Coin(total, {0.0f, 0.5f}, {0.0f, 0.0f}, 64.0f);
  auto& totalText = hud.Node("Text", total);
  ui.totalCoinText = &hud.Label(totalText, "", 60.0f, hud.palette.Gold);
  ui.totalCoinText->setOutline(hud.palette.GoldDeep, 3.0f);

  auto& multiply = hud.PillButton("MultiplyClaim", panel, {0.5f, 0.0f}, {0.0f, 116.0f}, {330.0f, 84.0f},
                                  hud.palette.Green, "video", "ClaimMultiplied", 34.0f, [] {
                                    if (GameController* gc = Game(); gc && gc->levelController)
                                      gc->levelController->WatchAdToMultiplyReward();
                                  });
  multiply.addBehaviour<Behaviours::UiPulse>().amplitude = 0.04f;
  ui.rewardClaimButton = &hud.Hidden(multiply);
  ui.claimMultiplyText =
      multiply.find("MultiplyClaimFace/MultiplyClaimLabel/Text")->getBehaviour<widgets::LocalizedText>();
  hud.PillButton("Claim", panel, {0.5f, 0.0f}, {0.0f, 30.0f}, {230.0f, 66.0f}, hud.palette.Orange, nullptr, "Claim",
                 30.0f, [] {
                   if (GameController* gc = Game(); gc && gc->levelController) gc->levelController->DefaultClaim();
                 });
  ui.claimPanel = &claim;
  hud.Pop(claim, 0.0f, 0.7f).growTime = 0.3f;
}

void GameOverScreen(Hud& hud, SceneObject& safe) {
  UIController& ui = hud.ui;
  auto& over = hud.Node("GameOver", safe);
  auto& title = hud.Placed("Title", over, {0.5f, 0.5f}, {0.0f, 210.0f}, {480.0f, 100.0f});
  hud.Label(title, "", 70.0f, hud.palette.Red)
      .setOutline(hud.palette.White, 4.0f)
      .setShadow(vec4(0, 0, 0, 0.3f), {0.0f, -5.0f});
  hud.Phrase(title, "GameOver");
  hud.Pop(title, 0.0f, 0.4f).growTime = 0.4f;
  auto& restart = hud.PillButton("RestartButton", over, {0.5f, 0.0f}, {0.0f, 120.0f}, {340.0f, 88.0f},
                                 hud.palette.Orange, "play", "TapToRestart", 32.0f, [&ui] { ui.RestartLevel(); });
  restart.addBehaviour<Behaviours::UiPulse>().amplitude = 0.04f;
}

void RevivePanel(Hud& hud, SceneObject& canvas) {
  UIController& ui = hud.ui;
  auto& revive = hud.Hidden(hud.Node("RestartPanel", canvas));
  auto& dim = hud.Node("Dim", revive);
  hud.Picture(dim, "white", hud.palette.Dim).setRaycastTarget(true);
  auto& safe = hud.SafeContent(revive);
  auto& centre = hud.Placed("Countdown", safe, {0.5f, 0.5f}, {0.0f, 40.0f}, {250.0f, 250.0f});
  hud.Picture(centre, "ring", vec4(1.0f, 1.0f, 1.0f, 0.22f));
  auto& ring = hud.Node("ContinueFill", centre);
  ui.continueFill = &hud.Picture(ring, "ring", hud.palette.Green);
  ui.continueFill->setFill(widgets::FillMethod::Radial360, widgets::FillOrigin::Top, true);
  auto& watch = hud.RoundButton("WatchButton", centre, {0.5f, 0.5f}, {0.0f, 0.0f}, 168.0f, hud.palette.Green, "video",
                                hud.palette.White, [] {
                                  if (GameController* gc = Game()) gc->AttemptToShowVideoAd();
                                });
  watch.addBehaviour<Behaviours::UiPulse>().unscaledTime = true;
  auto& label = hud.Placed("Continue", safe, {0.5f, 0.5f}, {0.0f, -140.0f}, {420.0f, 70.0f});
  hud.HudLabel(label, "", 50.0f);
  hud.Phrase(label, "Continue");
  ui.restartPanel = &revive;
}

void ShopPanel(Hud& hud, SceneObject& canvas) {
  UIController& ui = hud.ui;
  auto& shop = hud.Hidden(hud.Node("ShopPanel", canvas));
  auto& back = hud.Node("Backdrop", shop);
  hud.Picture(back, "white", hud.palette.Backdrop).setRaycastTarget(true);
  auto& safe = hud.SafeContent(shop);
  auto& title = hud.Placed("Title", safe, {0.5f, 1.0f}, {0.0f, -28.0f}, {360.0f, 70.0f});
  hud.HudLabel(title, "", 52.0f);
  hud.Phrase(title, "Shop");
  // Where the shop's item views go: everything under the title.
  auto& content = hud.Node("Content", safe);
  hud.Rect(content).stretch({0, 0}, {1, 1}, {20.0f, 20.0f}, {-20.0f, -120.0f});
  hud.RoundButton("CloseButton", safe, {1.0f, 1.0f}, {-20.0f, -26.0f}, 64.0f, hud.palette.White, "cross",
                  hud.palette.Ink, [&ui] { ui.ToggleShop(false); });
  ui.shopPanel = &shop;
}

SceneObject& Switch(Hud& hud, SceneObject& panel, const char* name, float y, const char* icon, widgets::Image*& image,
                    widgets::LocalizedText*& label, std::function<void()> onClick) {
  auto& sw = hud.Placed(name, panel, {0.5f, 1.0f}, {0.0f, y}, {340.0f, 80.0f});
  image = &hud.Picture(sw, "switch", hud.palette.Green, true);
  hud.Icon(sw, icon, hud.palette.White, {0.0f, 0.5f}, {28.0f, 0.0f}, {50.0f, 50.0f});
  auto& text = hud.Node("Label", sw);
  hud.Rect(text).stretch({0, 0}, {1, 1}, {92.0f, 4.0f}, {-24.0f, -4.0f});
  hud.Label(text, "", 30.0f, hud.palette.White).setShadow(vec4(0, 0, 0, 0.25f), {0.0f, -2.0f});
  label = &hud.Phrase(text, "");
  hud.Press(sw, std::move(onClick));
  return sw;
}

void SettingsMenu(Hud& hud, SceneObject& canvas) {
  UIController& ui = hud.ui;
  auto& settings = hud.Hidden(hud.Node("SettingsMenu", canvas));
  // Tapping beside the panel closes it too, the way players expect a pop-up to go away.
  auto& dim = hud.Node("Dim", settings);
  hud.Picture(dim, "white", hud.palette.Dim);
  hud.Press(dim, [&ui] { ui.ToggleSettingsMenu(false); });
  auto& safe = hud.SafeContent(settings);
  auto& panel = hud.Placed("Panel", safe, {0.5f, 0.5f}, {0.0f, 30.0f}, {420.0f, 420.0f});
  auto& shadow = hud.Node("Shadow", panel);
  hud.Rect(shadow).stretch({0, 0}, {1, 1}, {-18.0f, -28.0f}, {18.0f, 10.0f});
  hud.Picture(shadow, "shadow", vec4(0.0f, 0.0f, 0.0f, 0.3f), true);
  auto& face = hud.Node("Face", panel);
  hud.Picture(face, "rounded", hud.palette.White, true).setRaycastTarget(true);
  auto& title = hud.Placed("Title", face, {0.5f, 1.0f}, {0.0f, -28.0f}, {340.0f, 60.0f});
  hud.Label(title, "", 42.0f, hud.palette.Ink);
  hud.Phrase(title, "Settings");
  Switch(hud, face, "SoundSwitch", -118.0f, "speaker", ui.soundImage, ui.soundLean, [&ui] { ui.ToggleSound(); });
  Switch(hud, face, "VibrationSwitch", -214.0f, "vibration", ui.vibImage, ui.vibLean, [&ui] { ui.ToggleVibration(); });
  auto& privacy = hud.Placed("PrivacyPolicy", face, {0.5f, 0.0f}, {0.0f, 46.0f}, {340.0f, 60.0f});
  hud.Picture(privacy, "white", vec4(0.0f));
  hud.Press(privacy, [&ui] { ui.PrivacyPolicyButton(); });
  auto& link = hud.Node("Link", privacy);
  link.addBehaviour<widgets::HorizontalLayout>();
  auto& linkText = hud.Node("Text", link);
  hud.Label(linkText, "", 28.0f, hud.palette.Blue, false);
  hud.Phrase(linkText, "PrivacyPolicy");
  // Under the words, as wide as they are in every language.
  auto& underline = hud.Node("Underline", linkText);
  hud.Rect(underline).stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 12.0f}, {-2.0f, 14.0f});
  hud.Picture(underline, "white", vec4(hud.palette.Blue.x, hud.palette.Blue.y, hud.palette.Blue.z, 0.6f));
  hud.RoundButton("CloseButton", panel, {1.0f, 1.0f}, {14.0f, 14.0f}, 66.0f, hud.palette.Red, "cross",
                  hud.palette.White, [&ui] { ui.ToggleSettingsMenu(false); });
  ui.onOffColors = {hud.palette.Green, hud.palette.Off};
  ui.settingsMenu = &settings;
}

}  // namespace

void BuildHudCanvas(eng::Scene& scene, UIController& ui, const HudPalette& palette) {
  SceneObject& root = ui.object();
  // First, so every button and panel of the HUD registers with it as it is enabled.
  scene.createObject("EventSystem", &root).addBehaviour<widgets::EventSystem>();
  auto& canvas = root.addBehaviour<widgets::Canvas>();
  AddGameSprites(canvas.sprites());
  Hud hud(scene, ui, canvas, palette);

  auto& safe = hud.SafeContent(root);
  MenuScreens(hud, safe);
  BlendingScreen(hud, safe);
  GameOverScreen(hud, safe);
  ProgressBar(hud, safe);
  TopBar(hud, safe);
  ScorePops(hud, safe);
  ClaimPanel(hud, safe);
  Banners(hud, safe);
  RevivePanel(hud, root);
  ShopPanel(hud, root);
  SettingsMenu(hud, root);
  ui.randomPreBlenderMessages = {"PreBlend0", "PreBlend1", "PreBlend2"};
  ui.randomPostBlenderMessages = {"PostBlend0", "PostBlend1", "PostBlend2"};

  // Last: the screens it switches must exist for its clips to find them.
  ui.canvasAnim = &root.addBehaviour<eng::Animator>();
  ui.canvasAnim->setUnscaledTime(true);
  ui.canvasAnim->setController(CanvasScreens());
}

}  // namespace Tarnwick::Views
