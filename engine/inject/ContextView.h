// The behaviour that owns an injection context: the composition root of a scene. Views below it in the
// hierarchy register with its context.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/inject/Context.h"

namespace eng::inject {

// A subclass creates its context when it wakes: `setContext(std::make_unique<MyContext>(*this));`.
// The context is dropped when this behaviour is destroyed; an override of onDestroy calls this one.
class ContextView : public Behaviour {
 public:
  Context* context() const { return context_.get(); }
  void setContext(std::unique_ptr<Context> context) { context_ = std::move(context); }

  void onDestroy() override { context_.reset(); }

 private:
  std::unique_ptr<Context> context_;
};

}  // namespace eng::inject
