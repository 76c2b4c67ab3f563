/*
 * Builds the hidden settings pop-up and stores on the controller what it needs to show it and to
 * restyle the switches. Taps go back to the same controller, which the press handlers hold by
 * reference, so it has to outlive the menu.
 */
#include "game/ui/panels/SettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

namespace {

// The image and label come back through the reference parameters. The bar starts in the on colour
// with no phrase, whatever the player's setting is, so both are for the controller to bring up to
// date.
void Switch(HudBuilder& hud, eng::SceneObject& panel, const char* name, float y, const char* icon,
            const SwitchStyle& style, eng::ui::Image*& image, eng::ui::LocalizedText*& label,
            std::function<void()> onClick) {
  auto& sw = hud.Placed(name, panel, {0.5f, 1.0f}, {0.0f, y}, style.size);
  image = &hud.Picture(sw, "switch", style.on, true);
  hud.Icon(sw, icon, style.icon);
  auto& text = hud.Stretched("Label", sw, style.label);
  hud.ButtonLabel(text, style.fontSize, style.labelColour);
  label = &hud.Phrase(text, "");
  hud.Press(sw, std::move(onClick));
}

void PrivacyLink(HudBuilder& hud, eng::SceneObject& face, const PrivacyLinkLayout& layout) {
  UIController& ui = hud.ui;
  auto& privacy = hud.Placed("PrivacyPolicy", face, layout.place);
  // The invisible picture gives the press an area to hit: all of the link's place, not just its
  // words.
  hud.Picture(privacy, "white", HudBuilder::kInvisible);
  hud.Press(privacy, [&ui] { ui.PrivacyPolicyButton(); });
  auto& link = hud.Node("Link", privacy);
  link.addBehaviour<eng::ui::HorizontalLayout>();
  auto& linkText = hud.Node("Text", link);
  hud.Label(linkText, "", layout.fontSize, layout.colour, false);
  hud.Phrase(linkText, "PrivacyPolicy");
  // A child of the text stretched to it, so the line follows the text's width once the horizontal
  // layout has sized it.
  auto& underline = hud.Stretched("Underline", linkText, layout.underline);
  hud.Picture(underline, "white", layout.underlineColour);
}

}  // namespace

void BuildSettingsMenu(HudBuilder& hud, eng::SceneObject& canvas, const SettingsLayout& layout) {
  UIController& ui = hud.ui;
  auto& settings = HudBuilder::Hidden(hud.Node("SettingsMenu", canvas));
  // Tapping beside the panel closes it too, the way players expect a pop-up to go away.
  auto& dim = hud.Node("Dim", settings);
  hud.Picture(dim, "white", layout.dim);
  hud.Press(dim, [&ui] { ui.ToggleSettingsMenu(false); });
  auto& safe = hud.SafeContent(settings);
  auto& panel = hud.Placed("Panel", safe, layout.panel);
  hud.PanelShadow(panel);
  auto& face = hud.Node("Face", panel);
  // The face takes taps itself; otherwise one on an empty part of the panel would fall through to
  // the dim and close the menu.
  hud.Picture(face, "rounded", layout.panelColour, true).setRaycastTarget(true);
  auto& title = hud.Placed("Title", face, layout.title.place);
  hud.Label(title, "", layout.title.fontSize, layout.title.colour);
  hud.Phrase(title, "Settings");
  Switch(hud, face, "SoundSwitch", layout.soundY, "speaker", layout.switches, ui.soundImage, ui.soundLean,
         [&ui] { ui.ToggleSound(); });
  Switch(hud, face, "VibrationSwitch", layout.vibrationY, "vibration", layout.switches, ui.vibImage, ui.vibLean,
         [&ui] { ui.ToggleVibration(); });
  PrivacyLink(hud, face, layout.privacy);
  hud.RoundButton("CloseButton", panel, layout.close, "cross", [&ui] { ui.ToggleSettingsMenu(false); });
  // On comes first and off second; code that picks a colour by index relies on this order.
  ui.onOffColors = {layout.switches.on, layout.switches.off};
  ui.settingsMenu = &settings;
}

}  // namespace Tarnwick::Views
