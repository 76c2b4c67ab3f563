#include "engine/inject/InjectionBinder.h"

#include <algorithm>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "engine/core/Log.h"

namespace eng::inject {

InjectionBinder::~InjectionBinder() {
  // Latest bindings first, so a service goes before the services it was given (unless others hold them).
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    auto found = bindings_.find(*it);
    if (found != bindings_.end()) found->second->instance.reset();
  }
}

std::string InjectionBinder::typeName(std::type_index type) {
#if defined(__GNUG__)
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && demangled) {
    std::string name(demangled);
    std::free(demangled);
    return name;
  }
  std::free(demangled);
#endif
  return type.name();
}

void InjectionBinder::fail(const std::string& message) {
  log::error("injection: {}", message);
  throw BindingError(message);
}

void InjectionBinder::addBinding(const std::type_info& key, Factory factory, std::shared_ptr<void> instance) {
  const std::type_index index(key);
  if (contains(index)) fail(typeName(key) + " is bound already; unbind it before binding it anew");
  auto binding = std::make_shared<Binding>(Binding{index, std::move(factory), std::move(instance)});
  bindings_.emplace(index, std::move(binding));
  order_.push_back(index);
}

bool InjectionBinder::removeBinding(std::type_index key) {
  auto it = bindings_.find(key);
  if (it == bindings_.end()) return false;
  bindings_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
  return true;
}

std::shared_ptr<void> InjectionBinder::resolve(const std::type_info& key) {
  const std::type_index index(key);
  auto it = bindings_.find(index);
  if (it == bindings_.end()) fail("no binding for " + typeName(key));
  // Held here: the binding may be unbound while its instance is being made.
  std::shared_ptr<Binding> binding = it->second;
  if (binding->instance) return binding->instance;

  if (binding->creating) {
    std::string chain;
    for (const auto& type : creating_) chain += typeName(type) + " -> ";
    fail("circular request while creating " + typeName(key) + " (" + chain + typeName(key) + ")");
  }

  // Undoes the bookkeeping whether creation succeeds or throws.
  struct CreationScope {
    InjectionBinder& binder;
    Binding& binding;
    CreationScope(InjectionBinder& b, Binding& bd) : binder(b), binding(bd) {
      binding.creating = true;
      binder.creating_.push_back(binding.key);
    }
    ~CreationScope() {
      binding.creating = false;
      binder.creating_.pop_back();
    }
  };
  {
    CreationScope scope(*this, *binding);
    binding->instance = binding->factory(*this);
  }
  return binding->instance;
}

std::vector<std::type_index> InjectionBinder::keys() const { return order_; }

}  // namespace eng::inject
