// The injection binder: shared instances keyed by type, created on first request and then given their
// own injected properties; an interface key can stand for one implementation.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eng::inject {

class InjectionBinder;

// A wiring mistake: a request for an unbound type, a key bound twice, or a circular request.
class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Something that receives injected properties. Views, commands and services override this and fill
// their fields from the binder, e.g. `taskService = binder.get<TaskService>();`.
class Injectable {
 public:
  virtual ~Injectable() = default;
  virtual void injectProperties(InjectionBinder& /*binder*/) {}
};

// Main thread only. Every binding is shared: the binder creates the instance the first time something
// asks for it, fills its injected properties if it is Injectable, and hands out the same instance from
// then on. Instances are shared_ptrs so a consumer that outlives the binder (a view torn down after its
// context) still holds a live object.
//
// Creation and its injection count as one step: a request for a type whose creation is under way is a
// circular dependency and fails with BindingError instead of handing out a half-filled instance.
class InjectionBinder {
 public:
  InjectionBinder() = default;
  InjectionBinder(const InjectionBinder&) = delete;
  InjectionBinder& operator=(const InjectionBinder&) = delete;
  ~InjectionBinder();

  // T itself, one shared instance made with T's default constructor.
  template <typename T>
  void bindShared() {
    bindShared<T, T>();
  }

  // Requests for Key get the one shared Impl.
  template <typename Key, typename Impl>
  void bindShared() {
    static_assert(std::is_base_of_v<Key, Impl>, "the implementation must derive from the key type");
    static_assert(std::is_default_constructible_v<Impl>, "shared instances are made with their default constructor");
    addBinding(typeid(Key), [](InjectionBinder& binder) -> std::shared_ptr<void> {
      auto impl = std::make_shared<Impl>();
      if constexpr (std::is_base_of_v<Injectable, Impl>) static_cast<Injectable&>(*impl).injectProperties(binder);
      // Stored as a pointer to the Key part, so get<Key>() is a plain cast back.
      return std::static_pointer_cast<void>(std::shared_ptr<Key>(std::move(impl)));
    });
  }

  // An instance made elsewhere (a test double, an object the front end owns). It is used as given:
  // the binder does not inject it.
  template <typename T>
  void bindInstance(std::shared_ptr<T> instance) {
    if (!instance) fail("cannot bind an empty instance for " + typeName(typeid(T)));
    addBinding(typeid(T), nullptr, std::static_pointer_cast<void>(std::move(instance)));
  }

  // Drops the binding and the binder's hold on its instance; false when there was none.
  template <typename T>
  bool unbind() {
    return removeBinding(typeid(T));
  }

  template <typename T>
  bool hasBinding() const {
    return contains(typeid(T));
  }

  // The shared instance for T, created now if this is the first request. An unbound T is logged as an
  // error and throws BindingError.
  template <typename T>
  std::shared_ptr<T> get() {
    return std::static_pointer_cast<T>(resolve(typeid(T)));
  }

  // As get(), but an unbound T gives nullptr (nothing logged). A bound T whose creation fails still throws.
  template <typename T>
  std::shared_ptr<T> tryGet() {
    if (!contains(typeid(T))) return nullptr;
    return get<T>();
  }

  // Lets an object made outside the binder (a view, a command) receive its properties.
  void injectInto(Injectable& target) { target.injectProperties(*this); }

  // The bound keys in the order they were bound (for diagnostics and tests of the wiring).
  std::vector<std::type_index> keys() const;

  // A readable name for a type, for messages.
  static std::string typeName(std::type_index type);

 private:
  using Factory = std::function<std::shared_ptr<void>(InjectionBinder&)>;
  struct Binding {
    std::type_index key;
    Factory factory;
    std::shared_ptr<void> instance;
    bool creating = false;
  };

  void addBinding(const std::type_info& key, Factory factory, std::shared_ptr<void> instance = nullptr);
  bool removeBinding(std::type_index key);
  bool contains(std::type_index key) const { return bindings_.count(key) != 0; }
  std::shared_ptr<void> resolve(const std::type_info& key);
  [[noreturn]] static void fail(const std::string& message);

  std::unordered_map<std::type_index, std::shared_ptr<Binding>> bindings_;
  std::vector<std::type_index> order_;
  std::vector<std::type_index> creating_;  // the chain of creations under way, for circular-request messages
};

}  // namespace eng::inject
