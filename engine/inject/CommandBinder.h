// Command binders: a key (a type) bound to a command class, so that reacting to the key creates a
// fresh command, injects it and runs it. SignalCommandBinder makes a signal's dispatch the trigger.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/inject/InjectionBinder.h"
#include "engine/inject/Signal.h"

namespace eng::inject {

// One unit of work, made fresh for each firing. A command that hands out callbacks which outlive
// execute() keeps itself alive by capturing shared_from_this() in them.
class Command : public Injectable, public std::enable_shared_from_this<Command> {
 public:
  virtual void execute() = 0;
};

// What one binding fires, and whether it fires only once. The reference that bind() returns is valid
// until the binding is dropped (unbind, or the first firing of a once binding).
class CommandBinding {
 public:
  // The binding is dropped just before its first command runs; later triggers run nothing.
  CommandBinding& once() {
    once_ = true;
    return *this;
  }
  bool isOnce() const { return once_; }
  const std::string& keyName() const { return keyName_; }

 private:
  friend class CommandBinder;
  using Factory = std::function<std::shared_ptr<Command>()>;

  std::string keyName_;
  Factory factory_;
  bool once_ = false;
  Connection trigger_;  // the signal listener, for bindings made by SignalCommandBinder
};

// How a binder sees a key. connectSignal is set when the key is a signal type: it makes sure the signal
// is bound in the injection binder and attaches `fire` to it.
struct CommandKey {
  std::type_index type;
  std::string name;
  std::function<Connection(InjectionBinder&, std::function<void()> fire)> connectSignal;
};

// The command binder as the context and the game see it (bound in the injection binder under this
// interface, so a context can swap the implementation).
class ICommandBinder {
 public:
  virtual ~ICommandBinder() = default;

  // Binds Key to CommandT; binding a key twice is a BindingError.
  template <typename Key, typename CommandT>
  CommandBinding& bind() {
    static_assert(std::is_base_of_v<Command, CommandT>, "commands derive from eng::inject::Command");
    static_assert(std::is_default_constructible_v<CommandT>, "commands are made with their default constructor");
    CommandKey key{typeid(Key), InjectionBinder::typeName(typeid(Key)), nullptr};
    if constexpr (std::is_base_of_v<SignalBase, Key>) {
      static_assert(Key::kPayloadCount == 0, "a signal that triggers a command carries no payload");
      key.connectSignal = [](InjectionBinder& binder, std::function<void()> fire) {
        if (!binder.hasBinding<Key>()) binder.bindShared<Key>();
        return binder.get<Key>()->connect(std::move(fire));
      };
    }
    return bindCommand(std::move(key), [] { return std::shared_ptr<Command>(std::make_shared<CommandT>()); });
  }

  template <typename Key>
  bool unbind() {
    return unbindKey(typeid(Key));
  }
  template <typename Key>
  bool hasBinding() const {
    return hasKey(typeid(Key));
  }
  // Runs the command bound to Key, if any.
  template <typename Key>
  void reactTo() {
    reactToKey(typeid(Key));
  }

 protected:
  virtual CommandBinding& bindCommand(CommandKey key, std::function<std::shared_ptr<Command>()> factory) = 0;
  virtual bool unbindKey(std::type_index key) = 0;
  virtual bool hasKey(std::type_index key) const = 0;
  virtual void reactToKey(std::type_index key) = 0;
};

// The plain binder: commands run when someone calls reactTo<Key>(). It gets the injection binder that
// fills the commands as its own injected property (or through the constructor).
class CommandBinder : public ICommandBinder, public Injectable {
 public:
  CommandBinder() = default;
  explicit CommandBinder(InjectionBinder& injectionBinder) : injectionBinder_(&injectionBinder) {}
  ~CommandBinder() override;

  void injectProperties(InjectionBinder& binder) override { injectionBinder_ = &binder; }

 protected:
  CommandBinding& bindCommand(CommandKey key, std::function<std::shared_ptr<Command>()> factory) override;
  bool unbindKey(std::type_index key) override;
  bool hasKey(std::type_index key) const override { return bindings_.count(key) != 0; }
  void reactToKey(std::type_index key) override;

  // Hook for binders that wire a trigger to the binding when it is made.
  virtual void attachTrigger(const CommandKey& /*key*/, CommandBinding& /*binding*/) {}
  static void setTrigger(CommandBinding& binding, Connection trigger) { binding.trigger_ = std::move(trigger); }
  InjectionBinder* injectionBinder() const { return injectionBinder_; }

 private:
  InjectionBinder* injectionBinder_ = nullptr;
  std::unordered_map<std::type_index, std::unique_ptr<CommandBinding>> bindings_;
};

// Commands fire when their signal is dispatched. Binding a signal also binds it as a shared instance
// in the injection binder (unless it is bound already), which is how others reach the same signal.
class SignalCommandBinder : public CommandBinder {
 public:
  using CommandBinder::CommandBinder;

 protected:
  void attachTrigger(const CommandKey& key, CommandBinding& binding) override;
};

}  // namespace eng::inject
