#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/CapturedLog.h"
#include "support/SceneWorld.h"

namespace {

using eng::Ease;
using testsupport::SceneWorld;
namespace tween = eng::tween;
using Events = std::vector<std::string>;

// Records "name@frame" so a test sees both the order and the frame of each event.
struct EventLog {
  SceneWorld& world;
  Events events;
  std::function<void()> note(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(world.runtime.time().frameCount())); };
  }
};

TEST(Sequence, AppendJoinIntervalAndCallbackRunOnTheirTimeline) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& o = w.object("o");
  eng::Transform& t = o.transform();
  auto seq = tween::sequence(w.scene());
  seq.append(tween::moveXTo(t, 1, 0.5f).setEase(Ease::Linear).onComplete(log.note("A")))
      .join(tween::scaleTo(t, 2.0f, 0.25f).setEase(Ease::Linear).onComplete(log.note("B")))
      .appendInterval(0.25f)
      .appendCallback(log.note("callback"))
      .append(tween::moveYTo(t, 1, 0.5f).setEase(Ease::Linear).onComplete(log.note("C")))
      .onComplete(log.note("sequence"));
  EXPECT_FLOAT_EQ(seq.duration(), 1.25f);

  // Frames of 0.125 s: frame k ends at k / 8 s.
  w.step(0.125f);
  EXPECT_NEAR(t.position().x, 0.25f, 1e-5f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-5f);
  w.step(0.125f);
  w.step(0.125f);
  EXPECT_NEAR(t.position().x, 0.75f, 1e-5f);
  EXPECT_EQ(t.localScale().x, 2.0f);
  w.step(0.125f);
  w.step(0.125f);
  EXPECT_EQ(t.position().x, 1.0f);
  t.setPosition({1, 3, 0});  // C has not started: it must start from here
  w.step(0.125f);
  w.step(0.125f);
  w.step(0.125f);
  EXPECT_NEAR(t.position().y, 2.0f, 1e-5f);  // 0.25 s into C, from 3 to 1
  w.step(0.125f);
  EXPECT_TRUE(seq.isActive());
  w.step(0.125f);
  EXPECT_EQ(t.position().y, 1.0f);
  EXPECT_FALSE(seq.isActive());
  EXPECT_EQ(log.events, (Events{"B@2", "A@4", "callback@6", "C@10", "sequence@10"}));
}

TEST(Sequence, LeftoverTimeFlowsThroughStepsShorterThanAFrame) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& o = w.object("o");
  auto seq = tween::sequence(w.scene());
  for (int i = 0; i < 10; ++i) {
    seq.append(tween::moveXTo(o.transform(), static_cast<float>(i + 1), 0.01f)
                   .setEase(Ease::Linear)
                   .onComplete(log.note("step" + std::to_string(i))));
    seq.appendCallback(log.note("after" + std::to_string(i)));
  }
  seq.onComplete(log.note("sequence"));
  w.step(0.1f);
  EXPECT_EQ(o.transform().position().x, 10.0f);
  EXPECT_FALSE(seq.isActive());
  Events expected;
  for (int i = 0; i < 10; ++i) {
    expected.push_back("step" + std::to_string(i) + "@1");
    expected.push_back("after" + std::to_string(i) + "@1");
  }
  expected.push_back("sequence@1");
  EXPECT_EQ(log.events, expected);
}

TEST(Sequence, StepsEndingInOneFrameReportInTimeOrderNotPlacementOrder) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& o = w.object("o");
  tween::sequence(w.scene())
      .append(tween::moveXTo(o.transform(), 2, 0.05f).onComplete(log.note("long")))
      .join(tween::scaleTo(o.transform(), 2.0f, 0.02f).onComplete(log.note("short")))
      .insertCallback(0.03f, log.note("at 0.03"))
      .append(tween::moveXTo(o.transform(), 1, 0.01f).setRelative().onComplete(log.note("after")));
  w.step(0.1f);
  EXPECT_EQ(log.events, (Events{"short@1", "at 0.03@1", "long@1", "after@1"}));
  EXPECT_EQ(o.transform().position().x, 3.0f);  // "after" started from where "long" ended
}

TEST(Sequence, FrameEndingInsideAStepLeavesItPartway) {
  SceneWorld w;
  auto& o = w.object("o");
  auto seq = tween::sequence(w.scene());
  for (int i = 0; i < 10; ++i)
    seq.append(tween::moveXTo(o.transform(), static_cast<float>(i + 1), 0.03f).setEase(Ease::Linear));
  w.step(0.1f);
  EXPECT_NEAR(o.transform().position().x, 3.0f + 1.0f / 3.0f, 1e-3f);
  w.step(0.2f);
  EXPECT_EQ(o.transform().position().x, 10.0f);
}

TEST(Sequence, InsertPlacesAStepAtAnAbsoluteTime) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& o = w.object("o");
  eng::Transform& t = o.transform();
  auto seq = tween::sequence(w.scene())
                 .append(tween::moveXTo(t, 1, 1.0f).setEase(Ease::Linear))
                 .insert(0.5f, tween::scaleTo(t, 2.0f, 0.25f).setEase(Ease::Linear))
                 .insertCallback(0.25f, log.note("quarter"))
                 .join(tween::moveZTo(t, 4, 0.5f).setEase(Ease::Linear));  // joins the callback, at 0.25
  EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
  w.step(0.25f);
  EXPECT_EQ(log.events, Events{"quarter@1"});
  EXPECT_EQ(t.position().z, 0.0f);
  w.step(0.25f);
  EXPECT_EQ(t.localScale().x, 1.0f);
  EXPECT_NEAR(t.position().z, 2.0f, 1e-5f);
  w.step(0.125f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-5f);
  w.step(0.125f);
  EXPECT_EQ(t.localScale().x, 2.0f);
  EXPECT_NEAR(t.position().x, 0.75f, 1e-5f);
  EXPECT_EQ(t.position().z, 4.0f);
}

TEST(Sequence, NestedSequenceIsOneStepOfItsParent) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& o = w.object("o");
  eng::Transform& t = o.transform();
  auto inner = tween::sequence(w.scene())
                   .append(tween::moveXTo(t, 1, 0.25f).setEase(Ease::Linear))
                   .append(tween::moveXTo(t, 2, 0.25f).setEase(Ease::Linear))
                   .onComplete(log.note("inner"));
  auto outer = tween::sequence(w.scene())
                   .append(inner)
                   .append(tween::moveYTo(t, 1, 0.5f).setEase(Ease::Linear))
                   .onComplete(log.note("outer"));
  EXPECT_FLOAT_EQ(outer.duration(), 1.0f);
  w.step(0.375f);
  EXPECT_NEAR(t.position().x, 1.5f, 1e-5f);
  EXPECT_EQ(t.position().y, 0.0f);
  w.step(0.375f);
  EXPECT_EQ(t.position().x, 2.0f);
  EXPECT_NEAR(t.position().y, 0.5f, 1e-5f);
  w.step(0.375f);
  EXPECT_EQ(t.position().y, 1.0f);
  EXPECT_EQ(log.events, (Events{"inner@2", "outer@3"}));
}

TEST(Sequence, DelaysOfTheSequenceAndOfAStepBothWait) {
  SceneWorld w;
  auto& o = w.object("o");
  auto seq = tween::sequence(w.scene())
                 .append(tween::moveXTo(o.transform(), 1, 0.5f).setEase(Ease::Linear).setDelay(0.25f))
                 .setDelay(0.5f);
  EXPECT_FLOAT_EQ(seq.duration(), 0.75f);
  w.step(0.5f);
  w.step(0.25f);
  EXPECT_EQ(o.transform().position().x, 0.0f);
  w.step(0.25f);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
  w.step(0.25f);
  EXPECT_EQ(o.transform().position().x, 1.0f);
  EXPECT_FALSE(seq.isActive());
}

TEST(Sequence, CompletingItsTargetRunsEveryStepToTheEndOnce) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& owner = w.object("fruit");
  auto& other = w.object("other");
  auto seq = tween::sequence(owner)
                 .append(tween::moveXTo(owner.transform(), 1, 1.0f).onComplete(log.note("move")))
                 .appendCallback(log.note("callback"))
                 .append(tween::moveXTo(other.transform(), 5, 1.0f).onComplete(log.note("other")))
                 .appendInterval(2.0f)
                 .onComplete(log.note("sequence"));
  w.step(0.5f);
  EXPECT_EQ(tween::complete(w.scene(), &owner), 1);
  EXPECT_EQ(owner.transform().position().x, 1.0f);
  EXPECT_EQ(other.transform().position().x, 5.0f);
  EXPECT_FALSE(seq.isActive());
  for (int i = 0; i < 5; ++i) w.step(1.0f);
  EXPECT_EQ(log.events, (Events{"move@1", "callback@1", "other@1", "sequence@1"}));
}

TEST(Sequence, AStepWhoseTargetDiesIsDroppedAndTheRestKeepsTime) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& a = w.object("a");
  auto& b = w.object("b");
  auto doomed = tween::moveXTo(a.transform(), 1, 0.5f).onComplete(log.note("a"));
  auto seq = tween::sequence(w.scene())
                 .append(doomed)
                 .appendCallback(log.note("callback"))
                 .append(tween::moveXTo(b.transform(), 1, 0.5f).setEase(Ease::Linear).onComplete(log.note("b")))
                 .onComplete(log.note("sequence"));
  w.step(0.25f);
  EXPECT_TRUE(doomed.isActive());
  w.scene().destroyImmediate(a);
  EXPECT_FALSE(doomed.isActive());
  w.step(0.25f);
  w.step(0.25f);
  EXPECT_NEAR(b.transform().position().x, 0.5f, 1e-5f);
  w.step(0.25f);
  EXPECT_EQ(log.events, (Events{"callback@2", "b@4", "sequence@4"}));
}

TEST(Sequence, DiesWithItsOwnerSilently) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& owner = w.object("owner");
  auto& other = w.object("other");
  auto step = tween::moveXTo(other.transform(), 1, 1.0f).onComplete(log.note("step"));
  auto seq = tween::sequence(owner).append(step).appendCallback(log.note("callback")).onComplete(log.note("seq"));
  w.step(0.25f);
  w.scene().destroy(owner);
  w.step(0.25f);
  EXPECT_FALSE(seq.isActive());
  EXPECT_FALSE(step.isActive());
  for (int i = 0; i < 8; ++i) w.step(0.25f);
  EXPECT_TRUE(log.events.empty());
  EXPECT_LT(other.transform().position().x, 1.0f);
  EXPECT_EQ(eng::TweenManager::in(w.scene()).activeCount(), 0u);
}

TEST(Sequence, ACallbackMayKillItsOwnSequence) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& o = w.object("o");
  eng::SequenceHandle seq = tween::sequence(w.scene());
  auto last = tween::moveYTo(o.transform(), 1, 0.1f).onComplete(log.note("last"));
  seq.append(tween::moveXTo(o.transform(), 1, 0.1f).onComplete(log.note("first")))
      .appendCallback([&] { seq.kill(); })
      .appendCallback(log.note("never"))
      .append(last)
      .onComplete(log.note("sequence"));
  w.step(1.0f);
  EXPECT_EQ(log.events, Events{"first@1"});
  EXPECT_EQ(o.transform().position().y, 0.0f);
  EXPECT_FALSE(seq.isActive());
  EXPECT_FALSE(last.isActive());
}

TEST(Sequence, ACallbackMayCompleteItsOwnSequence) {
  SceneWorld w;
  EventLog log{w, {}};
  auto& o = w.object("o");
  eng::SequenceHandle seq = tween::sequence(w.scene());
  seq.append(tween::moveXTo(o.transform(), 1, 0.1f).onComplete([&] {
       log.note("first")();
       seq.complete();
     }))
      .appendCallback(log.note("callback"))
      .append(tween::moveYTo(o.transform(), 1, 5.0f).onComplete(log.note("last")))
      .onComplete(log.note("sequence"));
  w.step(0.2f);
  w.step(0.2f);
  EXPECT_EQ(log.events, (Events{"first@1", "callback@1", "last@1", "sequence@1"}));
  EXPECT_EQ(o.transform().position().y, 1.0f);
}

TEST(Sequence, UnscaledSequenceRunsThroughAFrozenTimeScale) {
  SceneWorld w;
  auto& o = w.object("o");
  auto seq =
      tween::sequence(w.scene()).append(tween::moveXTo(o.transform(), 1, 0.5f).setEase(Ease::Linear)).setUnscaledTime();
  w.runtime.time().setTimeScale(0.0f);
  w.step(0.25f);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
}

TEST(Sequence, RefusesStepsThatCannotJoinAndSaysWhy) {
  SceneWorld w;
  testsupport::CapturedLog captured(spdlog::level::warn);
  auto& o = w.object("o");
  auto running = tween::moveXTo(o.transform(), 1, 1.0f).setEase(Ease::Linear);
  w.step(0.25f);
  auto seq = tween::sequence(w.scene());
  seq.append(running);
  EXPECT_TRUE(captured.saw("already started"));
  seq.append(seq);
  EXPECT_TRUE(captured.saw("cannot contain itself"));
  EXPECT_FLOAT_EQ(seq.duration(), 0.0f);

  auto started = tween::sequence(w.scene()).append(tween::moveYTo(o.transform(), 1, 1.0f));
  w.step(0.25f);
  auto late = tween::scaleTo(o.transform(), 2.0f, 0.25f);
  started.append(late);
  EXPECT_TRUE(captured.saw("has started"));
  EXPECT_FLOAT_EQ(started.duration(), 1.0f);

  // Refused steps carry on by themselves.
  w.step(0.25f);
  EXPECT_NEAR(o.transform().position().x, 0.75f, 1e-5f);
  EXPECT_EQ(o.transform().localScale().x, 2.0f);
}

}  // namespace
