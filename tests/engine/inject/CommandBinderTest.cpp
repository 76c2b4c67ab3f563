// Command binders: fresh injected command per firing, once-only bindings, and signals as triggers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inject/CommandBinder.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/inject/Signal.h"

namespace {

using eng::inject::BindingError;
using eng::inject::Command;
using eng::inject::CommandBinder;
using eng::inject::ICommandBinder;
using eng::inject::InjectionBinder;
using eng::inject::Signal;
using eng::inject::SignalCommandBinder;

struct Counter {
  std::vector<int> commands;  // per run: how many times that command object had run, itself included
};

class CountCommand : public Command {
 public:
  std::shared_ptr<Counter> counter;
  int runs = 0;
  void injectProperties(InjectionBinder& binder) override { counter = binder.get<Counter>(); }
  void execute() override { counter->commands.push_back(++runs); }
};

struct GoSignal : Signal<> {};
struct OtherSignal : Signal<> {};

// Dispatches its own trigger again from inside execute.
class EchoCommand : public Command {
 public:
  std::shared_ptr<Counter> counter;
  std::shared_ptr<GoSignal> go;
  void injectProperties(InjectionBinder& binder) override {
    counter = binder.get<Counter>();
    go = binder.get<GoSignal>();
  }
  void execute() override {
    counter->commands.push_back(1);
    go->dispatch();
  }
};

struct Key {};

class CommandBinderTest : public ::testing::Test {
 protected:
  void SetUp() override { injection_.bindShared<Counter>(); }
  Counter& counter() { return *injection_.get<Counter>(); }

  InjectionBinder injection_;
};

TEST_F(CommandBinderTest, EachFiringRunsAFreshInjectedCommand) {
  CommandBinder commands(injection_);
  commands.bind<Key, CountCommand>();
  commands.reactTo<Key>();
  commands.reactTo<Key>();
  EXPECT_EQ(counter().commands, (std::vector<int>{1, 1}));  // a reused command would have counted 2
  EXPECT_TRUE(commands.hasBinding<Key>());
}

TEST_F(CommandBinderTest, OnceBindingRunsOnlyItsFirstFiring) {
  CommandBinder commands(injection_);
  auto& binding = commands.bind<Key, CountCommand>().once();
  EXPECT_TRUE(binding.isOnce());
  commands.reactTo<Key>();
  commands.reactTo<Key>();
  EXPECT_EQ(counter().commands.size(), 1u);
  EXPECT_FALSE(commands.hasBinding<Key>());
}

TEST_F(CommandBinderTest, BindingAKeyTwiceIsRefused) {
  CommandBinder commands(injection_);
  commands.bind<Key, CountCommand>();
  EXPECT_THROW((commands.bind<Key, CountCommand>()), BindingError);
  EXPECT_TRUE(commands.unbind<Key>());
  commands.bind<Key, CountCommand>();
}

TEST_F(CommandBinderTest, PlainBinderDoesNotListenToSignals) {
  CommandBinder commands(injection_);
  commands.bind<GoSignal, CountCommand>();
  EXPECT_FALSE(injection_.hasBinding<GoSignal>());
  commands.reactTo<GoSignal>();
  EXPECT_EQ(counter().commands.size(), 1u);
}

TEST_F(CommandBinderTest, SignalBindingRegistersTheSharedSignalAndDispatchRunsTheCommand) {
  SignalCommandBinder commands(injection_);
  commands.bind<GoSignal, CountCommand>();
  ASSERT_TRUE(injection_.hasBinding<GoSignal>());
  auto go = injection_.get<GoSignal>();
  go->dispatch();
  go->dispatch();
  EXPECT_EQ(counter().commands.size(), 2u);
  // Only the bound signal fires it.
  injection_.bindShared<OtherSignal>();
  injection_.get<OtherSignal>()->dispatch();
  EXPECT_EQ(counter().commands.size(), 2u);
}

TEST_F(CommandBinderTest, SignalAlreadyBoundIsReusedNotReplaced) {
  injection_.bindShared<GoSignal>();
  auto before = injection_.get<GoSignal>();
  SignalCommandBinder commands(injection_);
  commands.bind<GoSignal, CountCommand>();
  EXPECT_EQ(injection_.get<GoSignal>(), before);
  before->dispatch();
  EXPECT_EQ(counter().commands.size(), 1u);
}

TEST_F(CommandBinderTest, OnceSignalBindingRunsOnceAndLeavesOtherListenersAlone) {
  SignalCommandBinder commands(injection_);
  commands.bind<GoSignal, CountCommand>().once();
  auto go = injection_.get<GoSignal>();
  int other = 0;
  go->addListener([&] { ++other; });
  go->dispatch();
  go->dispatch();
  EXPECT_EQ(counter().commands.size(), 1u);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(go->listenerCount(), 1u);  // the command's trigger is gone
}

TEST_F(CommandBinderTest, OnceCommandThatDispatchesItsOwnSignalDoesNotRunAgain) {
  SignalCommandBinder commands(injection_);
  commands.bind<GoSignal, EchoCommand>().once();
  injection_.get<GoSignal>()->dispatch();
  EXPECT_EQ(counter().commands.size(), 1u);
}

TEST_F(CommandBinderTest, DestroyedBinderStopsListeningToItsSignals) {
  auto commands = std::make_unique<SignalCommandBinder>(injection_);
  commands->bind<GoSignal, CountCommand>();
  auto go = injection_.get<GoSignal>();
  commands.reset();
  go->dispatch();
  EXPECT_EQ(counter().commands.size(), 0u);
  EXPECT_EQ(go->listenerCount(), 0u);
}

TEST_F(CommandBinderTest, BinderMadeByTheInjectionBinderGetsItAsItsProperty) {
  injection_.bindShared<ICommandBinder, SignalCommandBinder>();
  ICommandBinder& commands = *injection_.get<ICommandBinder>();
  commands.bind<GoSignal, CountCommand>().once();
  injection_.get<GoSignal>()->dispatch();
  EXPECT_EQ(counter().commands.size(), 1u);
}

}  // namespace
