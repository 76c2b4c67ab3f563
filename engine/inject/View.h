// The mediated view: a behaviour that registers with its injection context when it wakes and receives
// its injected properties, and leaves the context when it is destroyed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/inject/InjectionBinder.h"

namespace eng::inject {

class Context;

// The context is the one of the nearest ContextView on this object or above it, else Context::first().
// A view that finds none when it wakes logs a warning and tries again when it starts (its context may
// have been made in between); without one its properties stay empty.
//
// Subclasses that override awake(), start() or onDestroy() call the View version first: the view's own
// step (registration and injection, the late retry, leaving the context) comes before the subclass's.
// Properties are filled from the view's wake step on, so a subclass may use them in its own start step.
class View : public Behaviour, public Injectable {
 public:
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Override to fill the properties: `taskService = binder.get<TaskService>();`.
  void injectProperties(InjectionBinder& /*binder*/) override {}

  // The context this view registered with; null before that or once the context is gone.
  Context* context() const { return context_.get(); }
  bool registered() const { return context_.get() != nullptr; }

 private:
  Context* findContext() const;
  bool registerWithContext();

  Ref<Context> context_;
};

}  // namespace eng::inject
