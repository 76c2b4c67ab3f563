// Assembles the game's two scenes from the designer data: the start-up scene
// (build index 0, its own file) that hands over to the game scene (build index 1) after 3 s.
#pragma once

#include <memory>

#include "game/scene/GameContent.h"

namespace eng {
class Runtime;
class Scene;
}  // namespace eng

namespace Tarnwick::Scenes {

constexpr int kStartupScene = 0;
constexpr int kGameScene = 1;

// Registers both scenes with the runtime; `content` must outlive the runtime's scenes.
void RegisterScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content);

void BuildGameScene(eng::Scene& scene, const GameContent& content);

}  // namespace Tarnwick::Scenes
