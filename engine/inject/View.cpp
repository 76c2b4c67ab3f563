#include "engine/inject/View.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/inject/Context.h"
#include "engine/inject/ContextView.h"

namespace eng::inject {

void View::awake() {
  if (!registerWithContext())
    log::warn("view '{}' found no injection context when it woke; it tries again when it starts", object().name());
}

void View::start() {
  if (registered()) return;
  if (registerWithContext())
    log::info("view '{}' registered with its context when it started", object().name());
  else
    log::warn("view '{}' has no injection context; its injected properties stay empty", object().name());
}

void View::onDestroy() {
  if (Context* context = context_.get()) context->removeView(*this);
  context_ = {};
}

Context* View::findContext() const {
  for (SceneObject* node = &object(); node; node = node->parent()) {
    if (auto* root = node->getBehaviour<ContextView>())
      if (Context* context = root->context()) return context;
  }
  return Context::first();
}

bool View::registerWithContext() {
  Context* context = findContext();
  if (!context) return false;
  context_ = context->ref();
  try {
    context->addView(*this);
  } catch (const BindingError& e) {
    // Already logged by the binder; the view lives on with whatever was filled before the failure.
    log::error("view '{}': injection stopped: {}", object().name(), e.what());
  }
  return true;
}

}  // namespace eng::inject
