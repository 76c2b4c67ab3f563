/*
 * Makes HUD elements by layering small steps: Node creates an object that fills its parent, Placed
 * and Stretched then change that rectangle, and Picture, Label, Phrase and Press add behaviours to
 * it. The larger pieces, such as pills, coins and round buttons, are composed of these steps, with
 * their proportions read from the shared style. Order matters in two ways: children made earlier
 * lie under later ones, and an image has to be on an object before Press is called for it.
 */
#include "game/ui/panels/HudBuilder.h"

#include <glm/vec3.hpp>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/SafeAreaFitter.h"
#include "game/ui/SafeAreaHelper.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

using eng::SceneObject;
using glm::vec2;
using glm::vec4;
namespace widgets = eng::ui;

SceneObject& HudBuilder::Node(const std::string& name, SceneObject& parent) {
  auto& o = scene_.createObject(name, &parent);
  // Every element gets its rectangle here, which is what lets Rect be used on it without a check.
  o.addBehaviour<widgets::RectTransform>().fill();
  return o;
}

SceneObject& HudBuilder::Placed(const std::string& name, SceneObject& parent, const Place& place) {
  return Placed(name, parent, place.anchor, place.position, place.size);
}

SceneObject& HudBuilder::Placed(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position, vec2 size) {
  auto& o = Node(name, parent);
  Rect(o).place(anchor, position, size);
  return o;
}

SceneObject& HudBuilder::Stretched(const std::string& name, SceneObject& parent, const Edges& edges) {
  auto& o = Node(name, parent);
  Rect(o).stretch(edges.anchorMin, edges.anchorMax, edges.offsetMin, edges.offsetMax);
  return o;
}

SceneObject& HudBuilder::Hidden(SceneObject& o) {
  o.setActive(false);
  return o;
}

// Dereferences the lookup directly, so the object must already have a rectangle transform.
widgets::RectTransform& HudBuilder::Rect(SceneObject& o) { return *o.getBehaviour<widgets::RectTransform>(); }

// Pictures are decoration unless they say otherwise: only buttons and panels take taps from the game.
widgets::Image& HudBuilder::Picture(SceneObject& o, const char* sprite, vec4 colour, bool sliced) {
  auto& image = o.addBehaviour<widgets::Image>(sprite);
  image.setColor(colour);
  image.setRaycastTarget(false);
  if (sliced) image.setType(widgets::ImageType::Sliced);
  return image;
}

widgets::Image& HudBuilder::Icon(SceneObject& parent, const char* sprite, vec4 colour, vec2 anchor, vec2 position,
                                 vec2 size) {
  // The object takes its name from the sprite, so two icons of one sprite under the same parent
  // share a name.
  auto& image = Picture(Placed(sprite, parent, anchor, position, size), sprite, colour);
  image.setPreserveAspect(true);
  return image;
}

widgets::Image& HudBuilder::Icon(SceneObject& parent, const char* sprite, const IconBox& box) {
  return Icon(parent, sprite, box.colour, box.place.anchor, box.place.position, box.place.size);
}

widgets::Text& HudBuilder::Label(SceneObject& o, std::string text, float size, vec4 colour, bool bold) {
  auto& t = o.addBehaviour<widgets::Text>(std::move(text));
  t.setFontSize(size).setColor(colour).setStyle(bold ? widgets::FontStyle::Bold : widgets::FontStyle::Regular);
  t.setShrinkToFit(true, style.shrinkToFit);
  return t;
}

widgets::Text& HudBuilder::HudLabel(SceneObject& o, std::string text, float size) {
  const HudTextStyle& s = style.hudText;
  auto& t = Label(o, std::move(text), size, s.colour);
  // The comparison is strict: with bigFrom at 60, a size of 60 keeps the normal rim and 61 gets
  // the big one.
  t.setOutline(s.rim, size > s.bigFrom ? s.bigRimWidth : s.rimWidth).setShadow(s.shadow.colour, s.shadow.offset);
  return t;
}

widgets::Text& HudBuilder::ButtonLabel(SceneObject& o, float size, vec4 colour) {
  return Label(o, "", size, colour).setShadow(style.buttonText.colour, style.buttonText.offset);
}

widgets::Text& HudBuilder::Styled(widgets::Text& text, const Outline& outline, const Shadow& shadow) {
  return text.setOutline(outline.colour, outline.width).setShadow(shadow.colour, shadow.offset);
}

widgets::LocalizedText& HudBuilder::Phrase(SceneObject& o, const std::string& key) {
  auto& l = o.addBehaviour<widgets::LocalizedText>();
  l.setPhraseKey(key);
  return l;
}

widgets::Button& HudBuilder::Press(SceneObject& o, std::function<void()> onClick) {
  // Picture leaves its image deaf to taps, so it is switched back on here. An image added after
  // this call is not touched.
  if (auto* image = o.getBehaviour<widgets::Image>()) image->setRaycastTarget(true);
  return o.addBehaviour<widgets::Button>(std::move(onClick));
}

// The root holds the tap area and the button; the lip and the face are its children, and the row
// with the icon and text sits inside the face. Part names are built from the button's name, and
// callers may search by them.
SceneObject& HudBuilder::PillButton(const std::string& name, SceneObject& parent, const PillLayout& layout,
                                    const char* icon, const std::string& phrase, std::function<void()> onClick) {
  const PillStyle& s = style.pill;
  const vec2 size = layout.place.size;
  auto& o = Placed(name, parent, layout.place);
  // As large as the pill and moved by the style's offset, so only the shifted edge shows. It is
  // made before the face in order to lie under it.
  auto& lip = Placed(name + "Lip", o, {0.5f, 0.5f}, s.lipOffset, size);
  // The shade scales red, green and blue but not alpha, which is fixed at 1. With a shade of 0.5,
  // a colour of (1.0, 0.6, 0.2) gives a lip of (0.5, 0.3, 0.1), opaque even under a translucent
  // face.
  Picture(lip, "pill", vec4(glm::vec3(layout.colour) * s.lipShade, 1.0f), true);
  auto& face = Node(name + "Face", o);
  Picture(face, "pill", layout.colour, true);
  auto& row = Node(name + "Label", face);
  Rect(row).fill(s.padding);
  // Spacing and icon size follow the pill's height, so a taller pill keeps its proportions: a
  // height of 100 and a spacing share of 0.2 give a gap of 20.
  row.addBehaviour<widgets::HorizontalLayout>().setSpacing(size.y * s.spacing);
  if (icon) Icon(row, icon, s.ink, {0.0f, 0.5f}, {0.0f, 0.0f}, vec2(size.y * s.iconSize));
  auto& label = Node("Text", row);
  ButtonLabel(label, layout.fontSize, s.ink);
  Phrase(label, phrase);
  o.addBehaviour<widgets::Image>("white").setColor(kInvisible);  // the whole pill, lip included, takes the tap
  // The root's own image is invisible, so the button is given the face as its target image
  // instead.
  Press(o, std::move(onClick)).setTargetImage(face.getBehaviour<widgets::Image>());
  return o;
}

SceneObject& HudBuilder::RoundButton(const std::string& name, SceneObject& parent, const RoundButtonLayout& layout,
                                     const char* icon, std::function<void()> onClick) {
  auto& o = Placed(name, parent, layout.anchor, layout.position, vec2(layout.size));
  Picture(o, "circle", layout.colour);
  // A size of 120 with an icon share of 0.5 gives an icon of 60 by 60, centred.
  Icon(o, icon, layout.iconColour, {0.5f, 0.5f}, {0.0f, 0.0f}, vec2(layout.size * style.roundIconSize));
  Press(o, std::move(onClick));
  return o;
}

SceneObject& HudBuilder::Coin(SceneObject& parent, const CoinSpot& spot) {
  const CoinStyle& s = style.coin;
  auto& coin = Placed("Coin", parent, spot.anchor, spot.position, vec2(spot.size));
  Picture(coin, "coin", s.colour).setPreserveAspect(true);
  auto& sign = Node("Dollar", coin);
  // Both offsets get the same value, so the sign's box moves without changing size: a coin of 80
  // with a raise of 0.05 shifts it by 4.
  Rect(sign).stretch({0, 0}, {1, 1}, {0.0f, spot.size * s.signRaise}, {0.0f, spot.size * s.signRaise});
  Label(sign, "$", spot.size * s.signSize, s.signColour);
  return coin;
}

SceneObject& HudBuilder::SafeContent(SceneObject& parent) {
  auto& content = Node("SafeArea", parent);
  auto& helper = content.addBehaviour<SafeAreaHelper>();
  auto& fitter = content.addBehaviour<SafeAreaFitter>();
  fitter.helper = &helper;
  // The canvas may keep the listener longer than this content lives. The reference carries the
  // fitter's life token, so once the fitter is gone it yields null and the call is skipped.
  eng::Ref<SafeAreaFitter> ref(&fitter, fitter.lifeToken());
  canvas_.addScreenListener([ref](const widgets::Screen&) {
    if (SafeAreaFitter* f = ref.get()) f->Fit();
  });
  return content;
}

SceneObject& HudBuilder::PanelShadow(SceneObject& panel) {
  auto& shadow = Stretched("Shadow", panel, style.panelShadow);
  Picture(shadow, "shadow", style.panelShadowColour, true);
  return shadow;
}

Behaviours::UiPop& HudBuilder::PopIn(SceneObject& o, const Pop& pop) {
  o.addBehaviour<widgets::CanvasGroup>();
  auto& p = o.addBehaviour<Behaviours::UiPop>();
  p.duration = pop.seconds;
  p.startScale = pop.startScale;
  p.rise = pop.rise;
  p.growTime = pop.growTime;
  p.fadeTime = pop.fadeTime;
  // Only a pop with a positive duration is marked to hide at its end: 1.5 seconds sets the flag, 0
  // leaves it off.
  p.hideWhenDone = pop.seconds > 0.0f;
  return p;
}

Behaviours::UiPulse& HudBuilder::Pulsing(SceneObject& o, const Pulse& pulse) {
  auto& p = o.addBehaviour<Behaviours::UiPulse>();
  p.amplitude = pulse.amplitude;
  p.period = pulse.period;
  return p;
}

// The clip takes the scale from 1 to the peak and back to 1, leaving depth alone. The peak's time
// is in seconds, not a share of the clip, so it has to lie between 0 and bumpSeconds to keep the
// keys in order. Each call makes its own clip and controller, as the peak differs between callers.
eng::Animator& HudBuilder::Bumper(SceneObject& o, float peak) {
  auto clip = std::make_shared<eng::AnimationClip>("Bump", style.bumpSeconds);
  clip->curve(eng::AnimationBinding::localScale())
      .key(0.0f, glm::vec3(1.0f), eng::Ease::OutQuad)
      .key(style.bumpPeakAt, glm::vec3(peak, peak, 1.0f), eng::Ease::InOutSine)
      .key(style.bumpSeconds, glm::vec3(1.0f));
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->addState("Bump", clip);
  auto& animator = o.addBehaviour<eng::Animator>();
  animator.setController(controller);
  // Starting at the clip's end lands on the last key, scale 1, so nothing swells while the HUD is
  // being built.
  animator.play("Bump", 1.0f);  // at rest until the first replay
  return animator;
}

}  // namespace Tarnwick::Views
