// The injection context: owns the injection binder, wires the command binder, runs the start-up steps
// a game overrides to make its bindings, and keeps track of the views registered with it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/inject/CommandBinder.h"
#include "engine/inject/InjectionBinder.h"

namespace eng::inject {

class ContextView;
class View;

// start() calls, in this order:
//   addCoreComponents()         the framework binds ICommandBinder to CommandBinder (shared)
//   instantiateCoreComponents() the framework creates the command binder
//   mapBindings()               the game's bindings
//   postBindings()
//   launch()
//   onStarted()                 the last step, once everything above has finished
// Overrides of the framework's steps call the base version first.
//
// Automatic start: C++ runs a base constructor before the derived part exists, so the base cannot call
// the overrides from its own constructor. A context that starts at once calls start() as the last line
// of its own constructor; such a class should be final, because the steps of a further subclass would
// not be seen by that call. A context built without that (tests, tools) calls start() itself.
//
// Main thread only. One context per composition root; the first one alive is Context::first(), the
// fallback for views that have no context view above them.
class Context {
 public:
  // `view` is the behaviour that owns this context; null for a context without a scene.
  explicit Context(ContextView* view = nullptr);
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  virtual ~Context();

  // The first context still alive; null once it has been destroyed (until another is made).
  static Context* first();

  // Runs the start-up steps; a second call is refused with a warning.
  void start();
  bool started() const { return started_; }

  InjectionBinder& injectionBinder() { return injectionBinder_; }
  // The shared command binder, whatever implementation is bound to the interface.
  ICommandBinder& commandBinder();
  ContextView* contextView() const { return view_; }

  // Views register when they wake and get their properties; they leave when destroyed.
  void addView(View& view);
  void removeView(View& view);
  bool hasView(const View& view) const;
  const std::vector<View*>& views() const { return views_; }

  Ref<Context> ref() const { return Ref<Context>(const_cast<Context*>(this), token_); }

 protected:
  virtual void addCoreComponents();
  virtual void instantiateCoreComponents();
  virtual void mapBindings() {}
  virtual void postBindings() {}
  virtual void launch() {}
  virtual void onStarted() {}

 private:
  static Context*& firstSlot();

  ContextView* view_;
  InjectionBinder injectionBinder_;
  std::vector<View*> views_;
  bool started_ = false;
  bool starting_ = false;
  LifeToken token_ = makeLifeToken();
};

}  // namespace eng::inject
