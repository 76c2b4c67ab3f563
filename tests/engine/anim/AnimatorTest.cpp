#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "support/CapturedLog.h"
#include "tests/engine/anim/AnimWorld.h"

namespace {

using animtest::AnimWorld;
using eng::AnimationBinding;
using eng::AnimationClip;
using eng::Animator;
using eng::AnimatorController;
using eng::StateInfo;

void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& when) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << when << ", axis " << i;
}

// Writes down every callback it hears, per animator, as "enter Name", "exit Name".
struct Recorder : eng::StateMachineBehaviour {
  std::vector<std::string> events;
  void onStateEnter(Animator&, const StateInfo& s) override { events.push_back("enter " + std::string(s.name)); }
  void onStateExit(Animator&, const StateInfo& s) override { events.push_back("exit " + std::string(s.name)); }
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

constexpr glm::vec3 kCameraUp{0, 10, -10};
constexpr glm::vec3 kCameraDown{0, 4, -2};

// The game's camera: resting up high, moving down to the blender and back, 1 s each way, resting
// again once a move is over. The move down reports when it is left.
struct CameraRig {
  std::shared_ptr<Recorder> downReports = std::make_shared<Recorder>();
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

  CameraRig() {
    auto down = std::make_shared<AnimationClip>("CameraDown", 1.0f);
    down->curve(AnimationBinding::localPosition()).key(0.0f, kCameraUp).key(1.0f, kCameraDown);
    down->curve(AnimationBinding::localEulerAngles({}, 0)).key(0.0f, 30.0f).key(1.0f, 60.0f);
    auto up = std::make_shared<AnimationClip>("CameraUp", 1.0f);
    up->curve(AnimationBinding::localPosition()).key(0.0f, kCameraDown).key(1.0f, kCameraUp);
    up->curve(AnimationBinding::localEulerAngles({}, 0)).key(0.0f, 60.0f).key(1.0f, 30.0f);
    controller->addState("Idle");
    controller->addState("CameraDown", down).addBehaviour(downReports);
    controller->addState("CameraUp", up);
    controller->addState("AtBlender");
    controller->addTransition("CameraDown", "AtBlender").setExitTime(1.0f);
    controller->addTransition("CameraUp", "Idle").setExitTime(1.0f);
  }
};

struct CameraWorld : AnimWorld {
  CameraRig rig;
  eng::SceneObject& camera = object("Main Camera", nullptr, kCameraUp);
  Animator& animator = camera.addBehaviour<Animator>();

  CameraWorld() {
    camera.transform().setLocalEulerAngles({30, 0, 0});
    animator.setController(rig.controller);
  }
  glm::vec3 position() { return camera.transform().localPosition(); }
};

TEST(Animator, ExitTimeOneMovesOnWhenTheClipEndsAndLeavesItsEndPose) {
  CameraWorld w;
  EXPECT_EQ(w.animator.currentStateName(), "Idle");
  w.animator.play("CameraDown");
  w.step(0.25f, 2);
  EXPECT_EQ(w.animator.currentStateName(), "CameraDown");
  expectNear(w.position(), (kCameraUp + kCameraDown) * 0.5f, "half way down");
  EXPECT_NEAR(w.camera.transform().localEulerAngles().x, 45.0f, 1e-3f);
  w.step(0.25f);
  EXPECT_EQ(w.animator.currentStateName(), "CameraDown") << "the clip is not over at 0.75";
  w.step(0.25f);
  EXPECT_EQ(w.animator.currentStateName(), "AtBlender");
  expectNear(w.position(), kCameraDown, "at the blender");
  w.step(0.25f, 8);
  expectNear(w.position(), kCameraDown, "resting at the blender");
  EXPECT_EQ(w.rig.downReports->events, (std::vector<std::string>{"enter CameraDown", "exit CameraDown"}));

  w.animator.play("CameraUp");
  w.step(0.25f, 4);
  EXPECT_EQ(w.animator.currentStateName(), "Idle");
  expectNear(w.position(), kCameraUp, "back up");
}

TEST(Animator, StateExitFiresOnceForEveryWayOfLeaving) {
  CameraWorld w;
  auto& reports = *w.rig.downReports;
  w.animator.play("CameraDown");
  w.step();
  w.animator.play("CameraUp");  // left by play()
  EXPECT_EQ(reports.count("exit CameraDown"), 1);
  w.animator.play("CameraDown");
  w.animator.replay();  // left and entered again
  EXPECT_EQ(reports.count("exit CameraDown"), 2);
  w.step(0.25f, 4);  // left by its exit-time transition
  EXPECT_EQ(reports.count("exit CameraDown"), 3);
  w.step(0.25f, 4);
  EXPECT_EQ(reports.count("exit CameraDown"), 3) << "no exit while elsewhere";
  w.animator.play("CameraDown");
  w.animator.rebind();  // back to the default state
  EXPECT_EQ(reports.count("exit CameraDown"), 4);
  EXPECT_EQ(reports.count("enter CameraDown"), 4);
}

TEST(Animator, PlayAndReplayStartFromTheBeginning) {
  CameraWorld w;
  w.animator.play("CameraDown");
  w.step(0.25f, 3);
  EXPECT_FLOAT_EQ(w.animator.normalizedTime(), 0.75f);
  w.animator.replay();
  EXPECT_EQ(w.animator.normalizedTime(), 0.0f);
  EXPECT_EQ(w.animator.replayCount(), 1);
  w.step();
  EXPECT_FLOAT_EQ(w.animator.normalizedTime(), 0.25f);
  expectNear(w.position(), kCameraUp + (kCameraDown - kCameraUp) * 0.25f, "a quarter down again");

  w.animator.play("CameraDown", 0.5f);
  w.step();
  EXPECT_FLOAT_EQ(w.animator.normalizedTime(), 0.75f);
  w.animator.play("CameraDown");
  EXPECT_EQ(w.animator.normalizedTime(), 0.0f);
}

TEST(Animator, SpeedScalesTimeAndTimeScaleZeroFreezes) {
  CameraWorld w;
  w.animator.setSpeed(2.0f);
  w.animator.play("CameraDown");
  w.step();
  EXPECT_FLOAT_EQ(w.animator.normalizedTime(), 0.5f);
  w.step();
  EXPECT_EQ(w.animator.currentStateName(), "AtBlender") << "a 1 s clip at speed 2 is over in 0.5 s";

  w.animator.setSpeed(1.0f);
  w.animator.play("CameraUp");
  w.step();
  const glm::vec3 before = w.position();
  w.runtime.time().setTimeScale(0.0f);
  w.step(0.25f, 10);
  EXPECT_EQ(w.animator.normalizedTime(), 0.25f);
  expectNear(w.position(), before, "frozen");

  w.animator.setUnscaledTime(true);  // for menus that move while the game is paused
  w.step();
  EXPECT_FLOAT_EQ(w.animator.normalizedTime(), 0.5f);
}

TEST(Animator, StateSpeedMultipliesTheAnimatorsSpeed) {
  AnimWorld w;
  auto clip = std::make_shared<AnimationClip>("spin", 2.0f, true);
  clip->curve(AnimationBinding::localEulerAngles({}, 1)).key(0.0f, 0.0f).key(2.0f, 360.0f);
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("blend", clip, 0.5f);
  auto& blender = w.object("Blender");
  auto& animator = blender.addBehaviour<Animator>();
  animator.setController(controller);
  animator.setSpeed(2.0f);
  w.step(0.25f, 3);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.375f);
  EXPECT_FLOAT_EQ(animator.currentStateInfo().speed, 1.0f);
}

TEST(Animator, DisabledAnimatorStopsSampling) {
  CameraWorld w;
  w.animator.play("CameraDown");
  w.step();
  const glm::vec3 before = w.position();
  w.animator.setEnabled(false);
  w.step(0.25f, 2);
  expectNear(w.position(), before, "disabled");
  EXPECT_EQ(w.animator.normalizedTime(), 0.25f);
  w.animator.setEnabled(true);
  w.step();
  EXPECT_EQ(w.animator.normalizedTime(), 0.5f);
}

// The game's canvas: panels switched by bools, the first visit to the shop by a trigger.
struct CanvasWorld : AnimWorld {
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
  eng::SceneObject& canvas = object("Canvas");
  Animator& animator = canvas.addBehaviour<Animator>();

  CanvasWorld() {
    for (const char* s : {"Menu", "InGame", "Blending", "GameOver", "FirstShop"}) controller->addState(s);
    controller->addTransition("Menu", "InGame").whenBool("in game", true);
    controller->addTransition("InGame", "Blending").whenBool("blending", true);
    controller->addTransition("InGame", "GameOver").whenBool("game over", true);
    controller->addTransition("Blending", "InGame").whenBool("blending", false);
    controller->addAnyStateTransition("Menu").whenBool("restart", true);
    controller->addTransition("Menu", "FirstShop").whenTrigger("firstShopTrigger");
    controller->addTransition("FirstShop", "Menu").setExitTime(1.0f);
    animator.setController(controller);
  }
};

TEST(Animator, BoolsSwitchStates) {
  struct Case {
    const char* parameter;
    bool value;
    const char* expected;
  };
  CanvasWorld w;
  const std::vector<Case> script = {
      {"blending", true, "Menu"},  // no transition from the menu on that
      {"blending", false, "Menu"},     {"in game", true, "InGame"},
      {"blending", true, "Blending"},  {"game over", true, "Blending"},  // only from the game itself
      {"blending", false, "GameOver"},  // back in game, then straight on to game over on a later frame
      {"restart", true, "Menu"},
  };
  for (const Case& c : script) {
    w.animator.setBool(c.parameter, c.value);
    w.step();
    if (std::string(c.expected) == "GameOver") w.step();
    EXPECT_EQ(w.animator.currentStateName(), c.expected) << "after " << c.parameter << " = " << c.value;
  }
  w.animator.setBool("in game", false);
  w.step(0.25f, 3);
  EXPECT_EQ(w.animator.currentStateName(), "Menu") << "an any-state transition does not restart its own target";
}

TEST(Animator, TriggerIsConsumedByTheTransitionItFires) {
  CanvasWorld w;
  w.animator.setBool("in game", true);
  w.step();
  ASSERT_EQ(w.animator.currentStateName(), "InGame");
  w.animator.setTrigger("firstShopTrigger");
  w.step(0.25f, 2);
  EXPECT_TRUE(w.animator.isTriggerSet("firstShopTrigger")) << "no transition from InGame uses it: it waits";

  w.animator.setBool("in game", false);
  w.animator.setBool("restart", true);
  w.step();
  ASSERT_EQ(w.animator.currentStateName(), "Menu");
  w.animator.setBool("restart", false);
  w.step();
  EXPECT_EQ(w.animator.currentStateName(), "FirstShop");
  EXPECT_FALSE(w.animator.isTriggerSet("firstShopTrigger"));
  w.step(0.25f, 4);  // FirstShop has no clip: it lasts a second, then back to the menu
  EXPECT_EQ(w.animator.currentStateName(), "Menu");
  w.step(0.25f, 4);
  EXPECT_EQ(w.animator.currentStateName(), "Menu") << "the trigger fired once";
  EXPECT_EQ(w.animator.triggerCount("firstShopTrigger"), 1);
}

TEST(Animator, ExitTimeAndConditionsMustBothHold) {
  AnimWorld w;
  auto clip = std::make_shared<AnimationClip>("wobble", 1.0f, true);
  clip->curve(AnimationBinding::localScale())
      .key(0.0f, glm::vec3(1))
      .key(0.5f, glm::vec3(1.2f))
      .key(1.0f, glm::vec3(1));
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("blend", clip);
  controller->addState("done");
  controller->addTransition("blend", "done").whenBool("full", true).setExitTime(2.0f);
  auto& animator = w.object("Blender").addBehaviour<Animator>();
  animator.setController(controller);
  animator.setBool("full", true);
  w.step(0.25f, 7);
  EXPECT_EQ(animator.currentStateName(), "blend") << "the second loop is not over";
  w.step();
  EXPECT_EQ(animator.currentStateName(), "done");

  animator.play("blend");
  animator.setBool("full", false);
  w.step(0.25f, 12);
  EXPECT_EQ(animator.currentStateName(), "blend") << "exit time passed but the condition fails";
}

TEST(Animator, RebindRestoresTheCapturedPoseOfEverythingAnimated) {
  AnimWorld w;
  auto& blender = w.object("Blender", nullptr, {1, 2, 3});
  auto& lid = w.object("Lid", &blender);
  auto& handle = w.object("Handle", &lid);
  auto lidMaterial = std::make_shared<eng::Material>("lid");
  lidMaterial->setFloat("_Glow", 0.25f);
  lidMaterial->setColor(glm::vec4(0.5f, 0.5f, 0.5f, 1));
  lid.addBehaviour<eng::MeshRenderer>(nullptr, lidMaterial);
  auto& sprite = handle.addBehaviour<eng::SpriteRenderer>("bubble");
  sprite.setColor({1, 1, 0, 1});
  lid.transform().setLocalEulerAngles({0, 90, 0});

  auto clip = std::make_shared<AnimationClip>("blend", 1.0f, true);
  clip->curve(AnimationBinding::localPosition({}, 1)).key(0.0f, 2.0f).key(1.0f, 6.0f);
  clip->curve(AnimationBinding::localEulerAngles("Lid", 2)).key(0.0f, 0.0f).key(1.0f, 40.0f);
  clip->curve(AnimationBinding::materialFloat("_Glow", "Lid")).key(0.0f, 0.0f).key(1.0f, 1.0f);
  clip->curve(AnimationBinding::materialColor({}, "Lid"))
      .key(0.0f, glm::vec4(1, 0, 0, 1))
      .key(1.0f, glm::vec4(0, 0, 1, 1));
  clip->curve(AnimationBinding::materialColor({}, "Lid/Handle", 3)).key(0.0f, 1.0f).key(1.0f, 0.0f);
  clip->curve(AnimationBinding::active("Lid/Handle")).key(0.0f, 1.0f).key(0.5f, 0.0f);
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("blend", clip);
  auto& animator = blender.addBehaviour<Animator>();
  animator.setController(controller);

  w.step(0.25f, 3);
  expectNear(blender.transform().localPosition(), {1, 5, 3}, "animated y only");
  expectNear(lid.transform().localEulerAngles(), {0, 90, 30}, "one axis turned, the others kept");
  EXPECT_NEAR(lidMaterial->getFloat("_Glow"), 0.75f, 1e-5f);
  EXPECT_NEAR(lidMaterial->color().z, 0.75f, 1e-5f);
  EXPECT_NEAR(sprite.color().w, 0.25f, 1e-5f);
  EXPECT_FALSE(handle.activeSelf());

  animator.rebind();
  expectNear(blender.transform().localPosition(), {1, 2, 3}, "position");
  expectNear(lid.transform().localEulerAngles(), {0, 90, 0}, "angles");
  EXPECT_EQ(lidMaterial->getFloat("_Glow"), 0.25f);
  EXPECT_EQ(lidMaterial->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(sprite.color(), glm::vec4(1, 1, 0, 1));
  EXPECT_TRUE(handle.activeSelf());
  EXPECT_EQ(animator.normalizedTime(), 0.0f);
}

TEST(Animator, OneAxisCurveLeavesTheOtherAxesToTheGame) {
  AnimWorld w;
  auto clip = std::make_shared<AnimationClip>("bob", 1.0f, true);
  clip->curve(AnimationBinding::localPosition({}, 1)).key(0.0f, 0.0f).key(1.0f, 1.0f);
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("bob", clip);
  auto& knife = w.object("Knife");
  auto& animator = knife.addBehaviour<Animator>();
  animator.setController(controller);
  w.step();
  knife.transform().setLocalPosition({5, 0, -1});  // the game slides the knife sideways meanwhile
  w.step();
  expectNear(knife.transform().localPosition(), {5, 0.5f, -1}, "x and z kept");
}

TEST(Animator, OneControllerServesManyAnimatorsEachWithItsOwnState) {
  CameraWorld w;
  auto& other = w.object("Second Camera", nullptr, kCameraUp);
  auto& second = other.addBehaviour<Animator>();
  second.setController(w.rig.controller);
  w.animator.play("CameraDown");
  w.step(0.25f, 2);
  EXPECT_EQ(second.currentStateName(), "Idle");
  expectNear(other.transform().localPosition(), kCameraUp, "untouched");
  EXPECT_EQ(w.scene().system<eng::AnimatorSystem>().size(), 2u);
}

TEST(Animator, CallbacksMaySwitchStatesWithoutRecursing) {
  // A state that, when left, asks to go somewhere else: the change under way completes first.
  struct Redirect : eng::StateMachineBehaviour {
    std::vector<std::string>* log;
    explicit Redirect(std::vector<std::string>* l) : log(l) {}
    void onStateExit(Animator& a, const StateInfo& s) override {
      log->push_back("exit " + std::string(s.name));
      a.play("C");
    }
    void onStateEnter(Animator&, const StateInfo& s) override { log->push_back("enter " + std::string(s.name)); }
  };
  AnimWorld w;
  std::vector<std::string> events;
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("A").addBehaviour(std::make_shared<Redirect>(&events));
  controller->addState("B");
  controller->addState("C");
  auto& animator = w.object("x").addBehaviour<Animator>();
  animator.setController(controller);
  animator.play("B");
  EXPECT_EQ(animator.currentStateName(), "C");
  EXPECT_EQ(events, (std::vector<std::string>{"enter A", "exit A"}));
}

TEST(Animator, MissingTargetsAndStatesAreLoggedNotFatal) {
  testsupport::CapturedLog log(spdlog::level::warn);
  AnimWorld w;
  auto clip = std::make_shared<AnimationClip>("c", 1.0f);
  clip->curve(AnimationBinding::localPosition("Nowhere")).key(0.0f, glm::vec3(1)).key(1.0f, glm::vec3(2));
  clip->curve(AnimationBinding::materialFloat("_Glow")).key(0.0f, 1.0f);  // the object has no renderer
  clip->curve(AnimationBinding::localScale()).key(0.0f, glm::vec3(1)).key(1.0f, glm::vec3(3));
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("S", clip);
  controller->addTransition("S", "Nope");
  auto& holder = w.object("Holder");
  auto& animator = holder.addBehaviour<Animator>();
  animator.setController(controller);
  animator.play("Nope");
  w.step(0.25f, 2);
  EXPECT_TRUE(log.saw("no object at 'Nowhere'"));
  EXPECT_TRUE(log.saw("no mesh or sprite renderer"));
  EXPECT_TRUE(log.saw("no state 'Nope'"));
  EXPECT_EQ(animator.currentStateName(), "S");
  expectNear(holder.transform().localScale(), glm::vec3(2), "what could be bound still plays");

  // Objects that turn up later are bound by rebind.
  auto& nowhere = w.object("Nowhere", &holder);
  animator.rebind();
  w.step(0.25f, 2);
  expectNear(nowhere.transform().localPosition(), glm::vec3(1.5f), "bound after rebind");
}

TEST(Animator, ParametersWorkWithoutAController) {
  AnimWorld w;
  auto& animator = w.object("Score").addBehaviour<Animator>();
  animator.setBool("in game", true);
  animator.setTrigger("pop");
  animator.replay();
  w.step();
  EXPECT_TRUE(animator.getBool("in game"));
  EXPECT_TRUE(animator.isTriggerSet("pop"));
  EXPECT_EQ(animator.replayCount(), 1);
  EXPECT_TRUE(animator.currentStateName().empty());
}

}  // namespace
