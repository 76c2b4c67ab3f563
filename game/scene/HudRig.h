// The canvas object with the UI controller and the HUD built under it (with a shop tile per skin and
// café of the catalogue, and their icons), and the blend panel the game controller shows while the
// blender runs.
#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace Tarnwick::Views {
class UIController;
struct HudLayout;
}  // namespace Tarnwick::Views

namespace Tarnwick::Scenes {

struct GameContent;

struct HudRig {
  Views::UIController& ui;
  eng::Transform& blendPanel;
};

HudRig BuildHudRig(eng::Scene& scene, const GameContent& content);

}  // namespace Tarnwick::Scenes
