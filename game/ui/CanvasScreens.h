// The canvas animator's screens: which parts of the HUD each state shows, and the transitions on the
// parameters the UI controller sets ("in game", "blending", "game over", "restart", "firstShopTrigger").
//   Start    the first opening: only the hint to start peeling     (default state)
//   Menu     the hint, the shop button and the free-coins offer     (firstShopTrigger, nothing else set)
//   Playing  the bar and the counters only                          ("in game")
//   Revive   the same, under the revive panel                       ("restart")
//   GameOver the game-over caption and the restart button           ("game over")
//   Blending the pre-blender message                                ("blending"); then Claim when it ends
#pragma once

#include <memory>

namespace eng {
class AnimatorController;
}

namespace Tarnwick::Views {

// Paths from the canvas object of the parts the states switch on and off.
inline constexpr const char* kTapHintScreen = "SafeArea/TapHint";
inline constexpr const char* kMenuScreen = "SafeArea/Menu";
inline constexpr const char* kBlendingScreen = "SafeArea/Blending";
inline constexpr const char* kGameOverScreen = "SafeArea/GameOver";

std::shared_ptr<eng::AnimatorController> CanvasScreens();

}  // namespace Tarnwick::Views
