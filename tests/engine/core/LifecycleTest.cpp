// Lifecycle order, activation, deferred destruction and batching of the scene tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using Journal = std::vector<std::string>;

class Recorder : public eng::Behaviour {
 public:
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

 private:
  void note(const char* what) { journal_.push_back(name_ + ":" + what); }
  Journal& journal_;
  std::string name_;
};

struct SceneFixture : ::testing::Test {
  // Declared before the runtime: the runtime's teardown still writes to it.
  Journal journal;
  std::function<void(eng::Scene&)> build = [](eng::Scene&) {};
  eng::Runtime runtime;

  eng::Scene& load() {
    runtime.registerScene(0, "test", [this](eng::Scene& s) { build(s); });
    runtime.loadScene(0);
    return *runtime.activeScene();
  }
  void frame() { runtime.step(1.0f / 60.0f); }
};

TEST_F(SceneFixture, SceneObjectsAllExistBeforeTheFirstWakes) {
  eng::SceneObject* second = nullptr;
  bool sawSecond = false;
  struct Peek : eng::Behaviour {
    eng::SceneObject** other;
    bool* saw;
    void awake() override { *saw = (*other != nullptr); }
  };
  build = [&](eng::Scene& s) {
    auto& a = s.createObject("a");
    auto& peek = a.addBehaviour<Peek>();
    peek.other = &second;
    peek.saw = &sawSecond;
    second = &s.createObject("b");
  };
  load();
  EXPECT_TRUE(sawSecond);
}

TEST_F(SceneFixture, CallbacksRunInLifecycleOrder) {
  build = [&](eng::Scene& s) {
    s.createObject("a").addBehaviour<Recorder>(journal, "a");
    s.createObject("b").addBehaviour<Recorder>(journal, "b");
  };
  load();
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable"}));
  journal.clear();
  frame();
  // Every start of the frame comes before any update.
  EXPECT_EQ(journal, (Journal{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
  journal.clear();
  frame();
  EXPECT_EQ(journal, (Journal{"a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(SceneFixture, DeactivationDisablesSubtreeAndReactivationDoesNotWakeAgain) {
  eng::SceneObject* parent = nullptr;
  build = [&](eng::Scene& s) {
    parent = &s.createObject("p");
    s.createObject("c", parent).addBehaviour<Recorder>(journal, "c");
  };
  load();
  frame();
  journal.clear();
  parent->setActive(false);
  frame();
  parent->setActive(true);
  frame();
  EXPECT_EQ(journal, (Journal{"c:disable", "c:enable", "c:update", "c:late"}));
}

TEST_F(SceneFixture, InactiveObjectWakesOnlyWhenFirstActivated) {
  eng::SceneObject* obj = nullptr;
  build = [&](eng::Scene& s) {
    obj = &s.createObject("o");
    obj->setActive(false);
    obj->addBehaviour<Recorder>(journal, "o");
  };
  load();
  frame();
  EXPECT_TRUE(journal.empty());
  obj->setActive(true);
  EXPECT_EQ(journal, (Journal{"o:awake", "o:enable"}));
}

TEST_F(SceneFixture, DestroyWaitsForTheEndOfTheFrame) {
  struct Killer : eng::Behaviour {
    eng::SceneObject* victim = nullptr;
    bool victimStillThereInLate = false;
    void update() override { scene().destroy(*victim); }
    void lateUpdate() override { victimStillThereInLate = victim->ref().get() != nullptr; }
  };
  Killer* killer = nullptr;
  eng::Ref<eng::SceneObject> victimRef;
  build = [&](eng::Scene& s) {
    killer = &s.createObject("k").addBehaviour<Killer>();
    auto& v = s.createObject("v");
    v.addBehaviour<Recorder>(journal, "v");
    killer->victim = &v;
    victimRef = v.ref();
  };
  load();
  frame();
  EXPECT_TRUE(killer->victimStillThereInLate);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(journal.back(), "v:destroy");
}

TEST_F(SceneFixture, DelayedDestroyCountsScaledTime) {
  eng::Ref<eng::SceneObject> ref;
  build = [&](eng::Scene& s) {
    auto& o = s.createObject("o");
    ref = o.ref();
    s.destroy(o, 0.5f);
  };
  load();
  runtime.time().setTimeScale(0.5f);
  for (int i = 0; i < 59; ++i) frame();  // 59 frames * 1/120 s scaled < 0.5 s
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) frame();
  EXPECT_FALSE(ref);
}

TEST_F(SceneFixture, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : eng::Behaviour {
    Journal* journal;
    bool done = false;
    void update() override {
      if (done) return;
      done = true;
      scene().createObject("n").addBehaviour<Recorder>(*journal, "n");
    }
  };
  build = [&](eng::Scene& s) { s.createObject("s").addBehaviour<Spawner>().journal = &journal; };
  load();
  frame();
  EXPECT_EQ(journal, (Journal{"n:awake", "n:enable"}));
  frame();
  EXPECT_EQ(journal, (Journal{"n:awake", "n:enable", "n:start", "n:update", "n:late"}));
}

// An update that switches others on or off is seen by the rest of the same pass, in slot order:
// later slots take the call as they stand then, earlier ones wait for the next frame.
TEST_F(SceneFixture, SwitchingDuringUpdateReachesLaterSlotsInTheSamePass) {
  struct Switcher : eng::Behaviour {
    std::vector<eng::SceneObject*> wake, sleep;
    eng::Behaviour* mute = nullptr;
    bool armed = false;
    void update() override {
      if (!armed) return;
      armed = false;
      for (auto* o : wake) o->setActive(true);
      for (auto* o : sleep) o->setActive(false);
      if (mute) mute->setEnabled(false);
    }
  };
  eng::SceneObject* before = nullptr;
  eng::SceneObject* after = nullptr;
  eng::SceneObject* dropped = nullptr;
  eng::Behaviour* muted = nullptr;
  Switcher* switcher = nullptr;
  build = [&](eng::Scene& s) {
    before = &s.createObject("before");
    before->addBehaviour<Recorder>(journal, "before");
    switcher = &s.createObject("switch").addBehaviour<Switcher>();
    after = &s.createObject("after");
    after->addBehaviour<Recorder>(journal, "after");
    dropped = &s.createObject("dropped");
    dropped->addBehaviour<Recorder>(journal, "dropped");
    muted = &s.createObject("muted").addBehaviour<Recorder>(journal, "muted");
  };
  load();
  frame();
  before->setActive(false);
  after->setActive(false);
  frame();
  journal.clear();
  switcher->wake = {before, after};
  switcher->sleep = {dropped};
  switcher->mute = muted;
  switcher->armed = true;
  frame();
  EXPECT_EQ(journal, (Journal{"before:enable", "after:enable", "dropped:disable", "muted:disable", "after:update",
                              "before:late", "after:late"}));
  journal.clear();
  frame();
  EXPECT_EQ(journal, (Journal{"before:update", "after:update", "before:late", "after:late"}));
}

TEST_F(SceneFixture, InstantiatedTemplateWakesAfterTheWholeTreeIsBuilt) {
  std::vector<std::size_t> childCountsAtWake;
  struct CountChildren : eng::Behaviour {
    std::vector<std::size_t>* out;
    void awake() override { out->push_back(object().childCount()); }
  };
  eng::Template templ{"fruit", [&](eng::SceneObject& root) {
                        root.addBehaviour<CountChildren>().out = &childCountsAtWake;
                        root.scene().createObject("peel0", &root);
                        root.scene().createObject("peel1", &root);
                      }};
  auto& scene = load();
  auto& a = scene.instantiate(templ);
  auto& b = scene.instantiate(templ);
  EXPECT_EQ(childCountsAtWake, (std::vector<std::size_t>{2, 2}));
  EXPECT_NE(&a, &b);
  EXPECT_NE(a.find("peel0"), b.find("peel0"));
}

TEST_F(SceneFixture, ApplicationPauseReachesActiveBehaviours) {
  build = [&](eng::Scene& s) { s.createObject("a").addBehaviour<Recorder>(journal, "a"); };
  load();
  journal.clear();
  runtime.setApplicationPaused(true);
  runtime.setApplicationPaused(false);
  EXPECT_EQ(journal, (Journal{"a:pause", "a:resume"}));
}

TEST_F(SceneFixture, SceneLoadReplacesTheOldSceneAtTheEndOfTheFrame) {
  runtime.registerScene(0, "first", [&](eng::Scene& s) { s.createObject("a").addBehaviour<Recorder>(journal, "a"); });
  runtime.registerScene(1, "second", [&](eng::Scene& s) { s.createObject("b").addBehaviour<Recorder>(journal, "b"); });
  runtime.loadScene(0);
  runtime.simulate(0.1f);
  runtime.loadScene(1);
  EXPECT_EQ(runtime.activeScene()->buildIndex(), 0);
  runtime.finishFrame();
  EXPECT_EQ(runtime.activeScene()->buildIndex(), 1);
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:disable", "a:destroy",
                              "b:awake", "b:enable"}));
}

TEST(Transform, ChildFollowsParentAndReparentingKeepsWorldPose) {
  eng::Runtime runtime;
  runtime.registerScene(0, "t", [](eng::Scene&) {});
  runtime.loadScene(0);
  eng::Scene& s = *runtime.activeScene();
  auto& parent = s.createObject("p");
  auto& child = s.createObject("c", &parent);
  parent.transform().setLocalPosition({1, 2, 3});
  parent.transform().setLocalEulerAngles({0, 0, 90});
  child.transform().setLocalPosition({1, 0, 0});
  const glm::vec3 world = child.transform().position();
  EXPECT_NEAR(world.x, 1.0f, 1e-5f);
  EXPECT_NEAR(world.y, 3.0f, 1e-5f);
  EXPECT_NEAR(world.z, 3.0f, 1e-5f);
  child.setParent(nullptr);
  const glm::vec3 after = child.transform().position();
  EXPECT_NEAR(glm::distance(world, after), 0.0f, 1e-5f);
  const glm::vec3 euler = child.transform().localEulerAngles();
  EXPECT_NEAR(euler.z, 90.0f, 1e-3f);
}

}  // namespace
