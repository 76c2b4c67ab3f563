// The first objects of the game scene: the composition root, whose context is there when the views
// wake, and the two controllers of the game's flow, the game controller and the level controller.
#pragma once

namespace eng {
class Scene;
}

namespace Tarnwick::Views {
class GameController;
class LevelController;
}  // namespace Tarnwick::Views

namespace Tarnwick::Scenes {

struct GameContent;

struct FlowRig {
  Views::GameController& game;
  Views::LevelController& level;
};

// Also sets the physics rules of the scene: cut pieces and fruit bodies push nothing.
FlowRig BuildFlowRig(eng::Scene& scene, const GameContent& content);

}  // namespace Tarnwick::Scenes
