#include "game/scene/StartupScene.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLoader.h"
#include "game/ui/HudPalette.h"
#include "game/ui/StartupMark.h"

namespace Tarnwick::Scenes {

namespace {

using eng::ui::SpritePicture;
using eng::ui::SpriteRecipe;
using glm::vec2;
using glm::vec4;
namespace sdf = eng::ui::sdf;

const vec2 kMid(128.0f);

// A slice of citrus seen face on: the rind, its pale pith, and eight segments parted by pith.
SpriteRecipe Slice(const Views::HudPalette& p) {
  return {"startup_slice", 256, 256, vec4(0.0f), 1.0f, [p](SpritePicture& pic) {
            pic.shape([](vec2 q) { return sdf::circle(q, kMid, 127.0f); }, p.GoldDeep);
            pic.shape([](vec2 q) { return sdf::circle(q, kMid, 121.0f); }, p.Orange);
            pic.shape([](vec2 q) { return sdf::circle(q, kMid, 112.0f); }, p.White);
            pic.shape(
                [](vec2 q) {
                  const vec2 d = q - kMid;
                  const float turn = std::atan2(d.y, d.x) + sdf::kPi / 8.0f;
                  const float wedge = std::remainder(turn, sdf::kPi / 4.0f);
                  // Inside the flesh and more than a divider's half width from a wedge's side.
                  const float side = std::abs(std::sin(wedge)) * glm::length(d) - 5.0f;
                  return std::max(sdf::circle(q, kMid, 102.0f), std::max(-side, 14.0f - glm::length(d)));
                },
                p.Gold);
            pic.shape([](vec2 q) { return sdf::circle(q, kMid + vec2(-34.0f, 40.0f), 22.0f); },
                      vec4(1.0f, 1.0f, 1.0f, 0.35f), 10.0f);
          }};
}

SpriteRecipe Leaf(const Views::HudPalette& p) {
  return {"startup_leaf", 128, 128, vec4(0.0f), 1.0f, [p](SpritePicture& pic) {
            // Two arcs meeting at the base (bottom left) and the tip (top right).
            auto leaf = [](vec2 q) {
              return std::max(sdf::circle(q, {104.0f, 24.0f}, 88.0f), sdf::circle(q, {24.0f, 104.0f}, 88.0f));
            };
            pic.shape(leaf, p.Green);
            pic.shape([leaf](vec2 q) { return std::max(leaf(q) + 14.0f, -1e9f); }, p.Lime);
            pic.shape([](vec2 q) { return sdf::capsule(q, {18.0f, 18.0f}, {104.0f, 104.0f}, 3.0f); }, p.Green);
          }};
}

eng::SceneObject& Element(eng::Scene& scene, eng::SceneObject& parent, const char* name, vec2 anchor, vec2 size) {
  auto& o = scene.createObject(name, &parent);
  auto& rect = o.addBehaviour<eng::ui::RectTransform>();
  rect.setAnchors(anchor, anchor).setPivot({0.5f, 0.5f});
  rect.setOffsetMin(-size * 0.5f).setOffsetMax(size * 0.5f);
  return o;
}

eng::ui::Image& Picture(eng::SceneObject& o, const char* sprite, vec4 colour) {
  auto& image = o.addBehaviour<eng::ui::Image>(sprite);
  image.setColor(colour);
  image.setRaycastTarget(false);
  return image;
}

}  // namespace

void BuildStartupScene(eng::Scene& scene, const Views::HudPalette& palette) {
  scene.createObject("SceneLoader").addBehaviour<SceneLoader>();
  auto& root = scene.createObject("Canvas");
  auto& canvas = root.addBehaviour<eng::ui::Canvas>();
  canvas.sprites().add({Slice(palette), Leaf(palette)});
  root.addBehaviour<eng::ui::RectTransform>().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  Picture(root, "white", palette.Orange);

  auto& glow = Element(scene, root, "Glow", {0.5f, 0.56f}, vec2(420.0f));
  Picture(glow, "glow", vec4(glm::vec3(palette.Gold), 0.8f));
  auto& mark = scene.createObject("Mark", &root).addBehaviour<Views::StartupMark>();
  mark.showSeconds = SceneLoader::kDelaySeconds;
  auto& ring = Element(scene, root, "PeelRing", {0.5f, 0.56f}, vec2(252.0f));
  Picture(ring, "circle", vec4(glm::vec3(palette.Ink), 0.18f));
  auto& ringFill = Element(scene, ring, "Fill", {0.5f, 0.5f}, vec2(252.0f));
  mark.ring = &Picture(ringFill, "ring", palette.White);
  mark.ring->setFill(eng::ui::FillMethod::Radial360, eng::ui::FillOrigin::Top);
  auto& slice = Element(scene, root, "Slice", {0.5f, 0.56f}, vec2(200.0f));
  Picture(slice, "startup_slice", vec4(1.0f));
  mark.slice = &slice.transform();
  auto& leaf = Element(scene, root, "Leaf", {0.5f, 0.56f}, vec2(96.0f));
  leaf.getBehaviour<eng::ui::RectTransform>()->setAnchoredPosition({62.0f, 104.0f});
  Picture(leaf, "startup_leaf", vec4(1.0f));
  mark.leaf = &leaf.transform();

  auto& title = Element(scene, root, "Title", {0.5f, 0.36f}, {500.0f, 110.0f});
  title.addBehaviour<eng::ui::Text>("Tarnwick")
      .setFontSize(84.0f)
      .setStyle(eng::ui::FontStyle::Bold)
      .setColor(palette.White)
      .setOutline(palette.Rim, 4.0f)
      .setShadow(palette.Shade, {0.0f, -6.0f});
  mark.title = &title.transform();
  mark.titleGroup = &title.addBehaviour<eng::ui::CanvasGroup>();
}

}  // namespace Tarnwick::Scenes
