#include "game/ui/CanvasScreens.h"

#include <initializer_list>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace Tarnwick::Views {

namespace {

std::shared_ptr<eng::AnimationClip> Shows(const std::string& name, std::initializer_list<const char*> shown) {
  auto clip = std::make_shared<eng::AnimationClip>(name, 0.05f);
  for (const char* screen : {kTapHintScreen, kMenuScreen, kBlendingScreen, kGameOverScreen}) {
    bool on = false;
    for (const char* s : shown) on = on || std::string(s) == screen;
    clip->curve(eng::AnimationBinding::active(screen)).key(0.0f, on ? 1.0f : 0.0f);
  }
  return clip;
}

}  // namespace

std::shared_ptr<eng::AnimatorController> CanvasScreens() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->addState("Start", Shows("Start", {kTapHintScreen}));
  c->addState("Menu", Shows("Menu", {kTapHintScreen, kMenuScreen}));
  c->addState("Playing", Shows("Playing", {}));
  c->addState("Revive", Shows("Revive", {}));
  c->addState("GameOver", Shows("GameOver", {kGameOverScreen}));
  c->addState("Blending", Shows("Blending", {kBlendingScreen}));
  c->addState("Claim", Shows("Claim", {}));
  c->setDefaultState("Start");

  // The bools never all hold at once in play, but should two, the later screen of a run wins.
  c->addAnyStateTransition("GameOver").whenBool("game over", true);
  c->addAnyStateTransition("Revive").whenBool("restart", true).whenBool("game over", false);
  c->addAnyStateTransition("Blending")
      .whenBool("blending", true)
      .whenBool("game over", false)
      .whenBool("restart", false);
  c->addAnyStateTransition("Playing")
      .whenBool("in game", true)
      .whenBool("blending", false)
      .whenBool("game over", false)
      .whenBool("restart", false);
  // The trigger is fired after every claim, restart and later opening; it replays the menu when already there.
  c->addAnyStateTransition("Menu")
      .whenTrigger("firstShopTrigger")
      .whenBool("in game", false)
      .whenBool("blending", false)
      .whenBool("game over", false)
      .whenBool("restart", false)
      .setCanTransitionToSelf(true);
  c->addTransition("Blending", "Claim").whenBool("blending", false);
  return c;
}

}  // namespace Tarnwick::Views
