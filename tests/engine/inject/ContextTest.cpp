// Contexts and mediated views: the start-up step order, the command binder swap, Context::first(), and
// views that register when they wake, receive their properties and leave when destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/inject/Context.h"
#include "engine/inject/ContextView.h"
#include "engine/inject/View.h"
#include "support/CapturedLog.h"

namespace {

using eng::inject::Command;
using eng::inject::CommandBinder;
using eng::inject::Context;
using eng::inject::ContextView;
using eng::inject::ICommandBinder;
using eng::inject::InjectionBinder;
using eng::inject::Signal;
using eng::inject::SignalCommandBinder;
using eng::inject::View;
using Journal = std::vector<std::string>;

struct Service {
  int value = 5;
};
struct ReadySignal : Signal<> {};

class NoteCommand : public Command {
 public:
  std::shared_ptr<Journal> journal;
  void injectProperties(InjectionBinder& binder) override { journal = binder.get<Journal>(); }
  void execute() override { journal->push_back("command"); }
};

// Records its steps in a shared journal and starts itself, as a game context does.
class RecordingContext final : public Context {
 public:
  RecordingContext(ContextView* view, std::shared_ptr<Journal> journal, bool signalCommands = false)
      : Context(view), journal_(std::move(journal)), signalCommands_(signalCommands) {
    start();
  }

 protected:
  void addCoreComponents() override {
    Context::addCoreComponents();
    journal_->push_back("addCoreComponents");
    if (signalCommands_) {
      injectionBinder().unbind<ICommandBinder>();
      injectionBinder().bindShared<ICommandBinder, SignalCommandBinder>();
    }
  }
  void instantiateCoreComponents() override {
    Context::instantiateCoreComponents();
    journal_->push_back("instantiateCoreComponents");
  }
  void mapBindings() override {
    journal_->push_back("mapBindings");
    injectionBinder().bindInstance<Journal>(journal_);
    injectionBinder().bindShared<Service>();
    if (signalCommands_) commandBinder().bind<ReadySignal, NoteCommand>().once();
  }
  void postBindings() override { journal_->push_back("postBindings"); }
  void launch() override { journal_->push_back("launch"); }
  void onStarted() override {
    journal_->push_back("onStarted");
    if (signalCommands_) injectionBinder().get<ReadySignal>()->dispatch();
  }

 private:
  std::shared_ptr<Journal> journal_;
  bool signalCommands_;
};

class LogCapture : public ::testing::Test {
 protected:
  testsupport::CapturedLog log_;
};

using ContextTest = LogCapture;

TEST_F(ContextTest, StartRunsTheStepsInOrderInsideTheConstructor) {
  auto journal = std::make_shared<Journal>();
  RecordingContext context(nullptr, journal);
  EXPECT_EQ(*journal, (Journal{"addCoreComponents", "instantiateCoreComponents", "mapBindings", "postBindings",
                               "launch", "onStarted"}));
  EXPECT_TRUE(context.started());
  context.start();
  EXPECT_EQ(journal->size(), 6u);
  EXPECT_NE(log_.text().find("started twice"), std::string::npos);
}

TEST_F(ContextTest, FrameworkBindsAPlainCommandBinderThatASubclassCanReplace) {
  auto journal = std::make_shared<Journal>();
  RecordingContext plain(nullptr, journal);
  EXPECT_NE(dynamic_cast<CommandBinder*>(&plain.commandBinder()), nullptr);
  EXPECT_EQ(dynamic_cast<SignalCommandBinder*>(&plain.commandBinder()), nullptr);

  auto journal2 = std::make_shared<Journal>();
  RecordingContext swapped(nullptr, journal2, true);
  EXPECT_NE(dynamic_cast<SignalCommandBinder*>(&swapped.commandBinder()), nullptr);
  // The once command bound in mapBindings ran from onStarted's dispatch, after the framework finished.
  EXPECT_EQ(journal2->back(), "command");
  swapped.injectionBinder().get<ReadySignal>()->dispatch();
  EXPECT_EQ(std::count(journal2->begin(), journal2->end(), "command"), 1);
}

TEST_F(ContextTest, FirstIsTheOldestLiveContextAndClearsWhenItDies) {
  ASSERT_EQ(Context::first(), nullptr);
  auto journal = std::make_shared<Journal>();
  auto a = std::make_unique<RecordingContext>(nullptr, journal);
  auto b = std::make_unique<RecordingContext>(nullptr, journal);
  EXPECT_EQ(Context::first(), a.get());
  b.reset();
  EXPECT_EQ(Context::first(), a.get());
  a.reset();
  EXPECT_EQ(Context::first(), nullptr);
}

// A composition root that creates its context when it wakes.
class Root : public ContextView {
 public:
  explicit Root(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
  void awake() override { setContext(std::make_unique<RecordingContext>(this, journal_)); }

 private:
  std::shared_ptr<Journal> journal_;
};

class ServiceView : public View {
 public:
  std::shared_ptr<Service> service;
  bool hadServiceAtStart = false;
  void injectProperties(InjectionBinder& binder) override { service = binder.get<Service>(); }
  void start() override {
    View::start();
    hadServiceAtStart = service != nullptr;
  }
};

// A view whose property has no binding.
class NeedyView : public View {
 public:
  void injectProperties(InjectionBinder& binder) override { binder.get<ReadySignal>(); }
};

struct ViewTest : LogCapture {
  eng::Runtime runtime;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::function<void(eng::Scene&)> build = [](eng::Scene&) {};

  eng::Scene& load() {
    runtime.registerScene(0, "test", [this](eng::Scene& s) { build(s); });
    runtime.loadScene(0);
    return *runtime.activeScene();
  }
  void frame() { runtime.step(1.0f / 60.0f); }
};

TEST_F(ViewTest, ViewsRegisterWhenTheyWakeAndHaveTheirPropertiesBeforeTheyStart) {
  Root* root = nullptr;
  ServiceView* child = nullptr;
  ServiceView* elsewhere = nullptr;
  build = [&](eng::Scene& s) {
    auto& rootObject = s.createObject("root");
    root = &rootObject.addBehaviour<Root>(journal);
    child = &s.createObject("child", &rootObject).addBehaviour<ServiceView>();
    elsewhere = &s.createObject("elsewhere").addBehaviour<ServiceView>();  // no root above: Context::first()
  };
  load();
  Context* context = root->context();
  ASSERT_NE(context, nullptr);
  auto shared = context->injectionBinder().get<Service>();
  EXPECT_EQ(child->service, shared);
  EXPECT_EQ(elsewhere->service, shared);
  EXPECT_EQ(child->context(), context);
  EXPECT_EQ(context->views(), (std::vector<View*>{child, elsewhere}));
  frame();
  EXPECT_TRUE(child->hadServiceAtStart);
  EXPECT_TRUE(elsewhere->hadServiceAtStart);
}

TEST_F(ViewTest, NearestContextViewWinsOverTheFirstContext) {
  Root* outer = nullptr;
  Root* inner = nullptr;
  ServiceView* view = nullptr;
  build = [&](eng::Scene& s) {
    auto& a = s.createObject("outer");
    outer = &a.addBehaviour<Root>(journal);
    auto& b = s.createObject("inner", &a);
    inner = &b.addBehaviour<Root>(journal);
    view = &s.createObject("view", &b).addBehaviour<ServiceView>();
  };
  load();
  ASSERT_EQ(Context::first(), outer->context());
  EXPECT_EQ(view->context(), inner->context());
  EXPECT_EQ(view->service, inner->context()->injectionBinder().get<Service>());
  EXPECT_TRUE(outer->context()->views().empty());
}

TEST_F(ViewTest, ViewWokenBeforeAnyContextRegistersWhenItStarts) {
  ServiceView* early = nullptr;
  build = [&](eng::Scene& s) {
    early = &s.createObject("early").addBehaviour<ServiceView>();
    s.createObject("root").addBehaviour<Root>(journal);
  };
  load();
  EXPECT_EQ(early->service, nullptr);
  EXPECT_NE(log_.text().find("found no injection context"), std::string::npos);
  frame();
  EXPECT_TRUE(early->registered());
  EXPECT_TRUE(early->hadServiceAtStart);
}

TEST_F(ViewTest, ViewWithoutAnyContextWarnsAndLivesOn) {
  ServiceView* lonely = nullptr;
  build = [&](eng::Scene& s) { lonely = &s.createObject("lonely").addBehaviour<ServiceView>(); };
  load();
  frame();
  EXPECT_FALSE(lonely->registered());
  EXPECT_EQ(lonely->service, nullptr);
  EXPECT_NE(log_.text().find("'lonely' has no injection context"), std::string::npos) << log_.text();
}

TEST_F(ViewTest, FailedInjectionIsLoggedAndTheViewStaysRegistered) {
  NeedyView* needy = nullptr;
  build = [&](eng::Scene& s) {
    s.createObject("root").addBehaviour<Root>(journal);
    needy = &s.createObject("needy").addBehaviour<NeedyView>();
  };
  load();
  EXPECT_TRUE(needy->registered());
  EXPECT_NE(log_.text().find("no binding for"), std::string::npos) << log_.text();
}

TEST_F(ViewTest, DestroyedViewLeavesItsContextAndTheContextDiesWithItsRoot) {
  eng::SceneObject* rootObject = nullptr;
  eng::SceneObject* viewObject = nullptr;
  ServiceView* view = nullptr;
  build = [&](eng::Scene& s) {
    rootObject = &s.createObject("root");
    rootObject->addBehaviour<Root>(journal);
    viewObject = &s.createObject("view");
    view = &viewObject->addBehaviour<ServiceView>();
  };
  eng::Scene& scene = load();
  Context* context = Context::first();
  ASSERT_NE(context, nullptr);
  auto service = view->service;
  scene.destroy(*viewObject);
  frame();
  EXPECT_TRUE(context->views().empty());

  // A view that outlives the root keeps its shared instance and no longer names the dead context.
  auto& late = scene.createObject("late").addBehaviour<ServiceView>();
  ASSERT_EQ(late.context(), context);
  scene.destroy(*rootObject);
  frame();
  EXPECT_EQ(Context::first(), nullptr);
  EXPECT_EQ(late.context(), nullptr);
  EXPECT_EQ(late.service->value, 5);
}

}  // namespace
