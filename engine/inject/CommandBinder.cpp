#include "engine/inject/CommandBinder.h"

#include "engine/core/Log.h"

namespace eng::inject {

CommandBinder::~CommandBinder() = default;

CommandBinding& CommandBinder::bindCommand(CommandKey key, std::function<std::shared_ptr<Command>()> factory) {
  if (hasKey(key.type)) {
    const std::string message = key.name + " is bound to a command already; unbind it before binding it anew";
    log::error("commands: {}", message);
    throw BindingError(message);
  }
  auto binding = std::make_unique<CommandBinding>();
  binding->keyName_ = key.name;
  binding->factory_ = std::move(factory);
  attachTrigger(key, *binding);  // first: if it fails, nothing is left half bound
  CommandBinding& result = *binding;
  bindings_.emplace(key.type, std::move(binding));
  return result;
}

bool CommandBinder::unbindKey(std::type_index key) { return bindings_.erase(key) != 0; }

void CommandBinder::reactToKey(std::type_index key) {
  auto it = bindings_.find(key);
  if (it == bindings_.end()) return;  // nothing bound, or a once binding that has fired
  if (!injectionBinder_) {
    log::error("commands: no injection binder to fill the command for {}; it does not run", it->second->keyName_);
    return;
  }
  // Dropped before the command runs, so a command that triggers its own key again cannot repeat itself.
  auto factory = it->second->factory_;
  if (it->second->once_) bindings_.erase(it);

  std::shared_ptr<Command> command = factory();
  injectionBinder_->injectInto(*command);
  command->execute();
}

void SignalCommandBinder::attachTrigger(const CommandKey& key, CommandBinding& binding) {
  if (!key.connectSignal) return;  // not a signal: reactTo() still fires it
  InjectionBinder* binder = injectionBinder();
  if (!binder) {
    const std::string message = "no injection binder to register signal " + key.name;
    log::error("commands: {}", message);
    throw BindingError(message);
  }
  const std::type_index type = key.type;
  setTrigger(binding, key.connectSignal(*binder, [this, type] { reactToKey(type); }));
}

}  // namespace eng::inject
