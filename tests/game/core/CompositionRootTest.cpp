// The composition root: GameRoot's wake makes the context, its bindings and runs the start-up command
// before any other view wakes; shared instances are one per context; the start command runs only once;
// the remote success reaches listeners through the one shared signal, after the views have started.
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/inject/CommandBinder.h"
#include "engine/inject/View.h"
#include "game/core/GameRoot.h"
#include "game/persistence/GameUtils.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "game/services/IRemoteConfigHandler.h"
#include "game/services/MoPubService.h"
#include "game/services/TaskService.h"
#include "game/services/firebase/FirebaseService.h"
#include "game/services/local_push/ILocalPushService.h"
#include "game/services/onesignal/IOneSignalService.h"
#include "game/signals/CafeItemChangedSignal.h"
#include "game/signals/CafeItemUpdatedSignal.h"
#include "game/signals/RemoteConfigSuccessSignal.h"
#include "game/signals/SelectedShopItemUpdatedSignal.h"
#include "game/signals/ShopItemChangedSignal.h"
#include "game/signals/StartAppSignal.h"
#include "tests/game/core/GameSceneFixture.h"

namespace Tarnwick::Testing {
namespace {

using eng::inject::InjectionBinder;
namespace S = Tarnwick::Services;
namespace Sig = Tarnwick::Signals;

// A view like the game's own: it records what it found when it woke and started, and listens for the
// remote values from its start step as the game controller does.
class ProbeView : public eng::inject::View {
 public:
  std::shared_ptr<Sig::RemoteConfigSuccessSignal> remoteConfigSuccessSignal;
  std::shared_ptr<S::TaskService> TaskService;
  std::shared_ptr<S::Firebase::IFirebaseService> FirebaseService;

  int sessionCountAtWake = -1;
  int frameRateAtWake = 0;
  int sleepTimeoutAtWake = 0;
  bool rootAtWake = false;
  bool rootAtStart = false;
  bool propertiesAtStart = false;
  std::vector<std::type_index> keysAtWake;
  int successes = 0;
  bool analyticsOnAtSuccess = true;

  void injectProperties(InjectionBinder& binder) override {
    remoteConfigSuccessSignal = binder.get<Sig::RemoteConfigSuccessSignal>();
    TaskService = binder.get<S::TaskService>();
    FirebaseService = binder.get<S::Firebase::IFirebaseService>();
  }
  void awake() override {
    View::awake();
    sessionCountAtWake = GameUtils::GetCurrentSessionCount();
    frameRateAtWake = runtime().targetFrameRate();
    sleepTimeoutAtWake = runtime().sleepTimeout();
    rootAtWake = GameRoot::Instance != nullptr;
    if (GameRoot::Instance && GameRoot::Instance->context())
      keysAtWake = GameRoot::Instance->context()->injectionBinder().keys();
  }
  void start() override {
    View::start();
    rootAtStart = GameRoot::Instance != nullptr;
    propertiesAtStart = remoteConfigSuccessSignal && TaskService && FirebaseService;
    if (remoteConfigSuccessSignal) listening_ = remoteConfigSuccessSignal->connect([this] { OnRemoteValues(); });
  }

 private:
  void OnRemoteValues() {
    ++successes;
    auto* analytics = dynamic_cast<S::Firebase::FirebaseService*>(FirebaseService.get());
    analyticsOnAtSuccess = analytics && analytics->IsAnalyticsInitialized();
  }
  eng::inject::Connection listening_;
};

class CompositionRootTest : public GameSceneTest {
 protected:
  ProbeView* AddProbe(eng::Scene& s, const char* name) { return &s.createObject(name).addBehaviour<ProbeView>(); }
};

TEST_F(CompositionRootTest, WakeOfTheRootBindsEverythingAndRunsTheStartCommandBeforeOtherViewsWake) {
  ProbeView* probe = nullptr;
  afterRoot = [&](eng::Scene& s) { probe = AddProbe(s, "probe"); };
  Launch();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->rootAtWake);
  EXPECT_EQ(probe->sessionCountAtWake, 2);
  EXPECT_EQ(probe->frameRateAtWake, 60);
  EXPECT_EQ(probe->sleepTimeoutAtWake, eng::Runtime::kNeverSleep);
  // The framework's command binder, then the start signal (registered by its command binding), then the
  // rest of the table in its order.
  const std::vector<std::type_index> expected{typeid(eng::inject::ICommandBinder),
                                              typeid(Sig::StartAppSignal),
                                              typeid(S::TaskService),
                                              typeid(S::Onesignal::IOneSignalService),
                                              typeid(S::Firebase::IFirebaseService),
                                              typeid(S::LocalPush::ILocalPushService),
                                              typeid(Sig::RemoteConfigSuccessSignal),
                                              typeid(Sig::ShopItemChangedSignal),
                                              typeid(Sig::SelectedShopItemUpdatedSignal),
                                              typeid(Sig::CafeItemUpdatedSignal),
                                              typeid(Sig::CafeItemChangedSignal),
                                              typeid(S::FirebaseRemoteConfigHandler),
                                              typeid(S::MoPubService)};
  EXPECT_EQ(probe->keysAtWake, expected);
  EXPECT_NE(dynamic_cast<eng::inject::SignalCommandBinder*>(&GameRoot::Instance->context()->commandBinder()), nullptr);
  EXPECT_EQ(eng::inject::Context::first(), GameRoot::Instance->context());
}

TEST_F(CompositionRootTest, SharedInstancesAreTheSameForEveryRequestAndEveryConsumer) {
  ProbeView* probe = nullptr;
  afterRoot = [&](eng::Scene& s) { probe = AddProbe(s, "probe"); };
  Launch();
  auto& b = binder();
  EXPECT_EQ(b.get<S::TaskService>(), b.get<S::TaskService>());
  EXPECT_EQ(b.get<S::TaskService>(), probe->TaskService);
  EXPECT_EQ(b.get<Sig::RemoteConfigSuccessSignal>(), probe->remoteConfigSuccessSignal);
  EXPECT_EQ(b.get<Sig::ShopItemChangedSignal>(), b.get<Sig::ShopItemChangedSignal>());
  EXPECT_EQ(b.get<Sig::CafeItemChangedSignal>(), b.get<Sig::CafeItemChangedSignal>());
  EXPECT_EQ(b.get<S::Firebase::IFirebaseService>(), probe->FirebaseService);
  // The advertising service was given the shared scheduler when the framework created it.
  EXPECT_EQ(b.get<S::MoPubService>()->TaskService, b.get<S::TaskService>());
}

TEST_F(CompositionRootTest, RemoteConfigHandlerIsBoundByClassNotByItsInterface) {
  Launch();
  auto& b = binder();
  EXPECT_FALSE(b.hasBinding<S::IRemoteConfigHandler>());
  EXPECT_THROW(b.get<S::IRemoteConfigHandler>(), eng::inject::BindingError);
  EXPECT_EQ(b.tryGet<S::IRemoteConfigHandler>(), nullptr);
  EXPECT_NE(b.get<S::FirebaseRemoteConfigHandler>(), nullptr);
}

TEST_F(CompositionRootTest, SecondStartSignalRunsNothing) {
  Launch();
  ASSERT_EQ(GameUtils::GetCurrentSessionCount(), 2);
  auto start = binder().get<Sig::StartAppSignal>();
  EXPECT_EQ(start->listenerCount(), 0u);
  start->dispatch();
  EXPECT_EQ(GameUtils::GetCurrentSessionCount(), 2);
}

TEST_F(CompositionRootTest, RemoteSuccessReachesAListenerAddedThroughAnotherConsumersSignalOnceAfterStart) {
  ProbeView* probe = nullptr;
  afterRoot = [&](eng::Scene& s) { probe = AddProbe(s, "probe"); };
  Launch();
  // The handler has not answered inside the wake: the listener, added at start, would have missed it.
  EXPECT_FALSE(binder().get<S::FirebaseRemoteConfigHandler>()->IsInitialized());
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(probe->successes, 1);
  // The signal is raised first, analytics starts after it.
  EXPECT_FALSE(probe->analyticsOnAtSuccess);
  auto* analytics = dynamic_cast<S::Firebase::FirebaseService*>(probe->FirebaseService.get());
  ASSERT_NE(analytics, nullptr);
  EXPECT_TRUE(analytics->IsAnalyticsInitialized());
  EXPECT_TRUE(binder().get<S::FirebaseRemoteConfigHandler>()->IsInitialized());
}

TEST_F(CompositionRootTest, RootInstanceIsSetBeforeAnyOtherViewStartsEvenOneThatWokeFirst) {
  ProbeView* early = nullptr;
  ProbeView* late = nullptr;
  beforeRoot = [&](eng::Scene& s) { early = AddProbe(s, "early"); };
  afterRoot = [&](eng::Scene& s) { late = AddProbe(s, "late"); };
  Launch();
  EXPECT_FALSE(early->rootAtWake);
  frame();
  EXPECT_TRUE(early->rootAtStart);
  EXPECT_TRUE(late->rootAtStart);
  EXPECT_TRUE(early->propertiesAtStart);  // it registered when it started
  EXPECT_TRUE(late->propertiesAtStart);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(early->successes, 1);
}

TEST_F(CompositionRootTest, StartUpSceneLoadsTheGameSceneAfterThreeSecondsWhoseRootRunsTheStart) {
  ProbeView* probe = nullptr;
  afterRoot = [&](eng::Scene& s) { probe = AddProbe(s, "probe"); };
  Launch(/*throughStartupScene=*/true);
  ASSERT_EQ(runtime().activeScene()->buildIndex(), 0);
  // Frame 1 starts the loader; the next twelve quarter-seconds make three seconds.
  for (int i = 0; i < 12; ++i) {
    frame(0.25f);
    ASSERT_EQ(runtime().activeScene()->buildIndex(), 0) << "after frame " << i + 1;
    ASSERT_EQ(GameRoot::Instance, nullptr);
  }
  frame(0.25f);
  EXPECT_EQ(runtime().activeScene()->buildIndex(), 1);
  ASSERT_NE(GameRoot::Instance, nullptr);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->sessionCountAtWake, 2);
}

TEST_F(CompositionRootTest, StartUpSceneWaitsInScaledTime) {
  Launch(/*throughStartupScene=*/true);
  frame(0.25f);
  runtime().time().setTimeScale(0.5f);
  for (int i = 0; i < 23; ++i) frame(0.25f);
  EXPECT_EQ(runtime().activeScene()->buildIndex(), 0);
  frame(0.25f);
  EXPECT_EQ(runtime().activeScene()->buildIndex(), 1);
}

TEST_F(CompositionRootTest, ContextAndRootInstanceEndWithTheGameScene) {
  Launch();
  ASSERT_NE(GameRoot::Instance, nullptr);
  Quit();
  EXPECT_EQ(GameRoot::Instance, nullptr);
  EXPECT_EQ(eng::inject::Context::first(), nullptr);
}

}  // namespace
}  // namespace Tarnwick::Testing
