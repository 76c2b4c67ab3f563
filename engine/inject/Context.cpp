#include "engine/inject/Context.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/inject/View.h"

namespace eng::inject {

Context*& Context::firstSlot() {
  static Context* first = nullptr;
  return first;
}

Context* Context::first() { return firstSlot(); }

Context::Context(ContextView* view) : view_(view) {
  if (!firstSlot()) firstSlot() = this;
}

Context::~Context() {
  if (firstSlot() == this) firstSlot() = nullptr;
  // Views keep a Ref to this context, which reads as null from here on; nothing else to tell them.
  token_.reset();
}

void Context::start() {
  if (started_ || starting_) {
    log::warn("injection: context started twice; the second start is ignored");
    return;
  }
  starting_ = true;
  addCoreComponents();
  instantiateCoreComponents();
  mapBindings();
  postBindings();
  launch();
  starting_ = false;
  started_ = true;
  onStarted();
}

void Context::addCoreComponents() { injectionBinder_.bindShared<ICommandBinder, CommandBinder>(); }

void Context::instantiateCoreComponents() { injectionBinder_.get<ICommandBinder>(); }

ICommandBinder& Context::commandBinder() { return *injectionBinder_.get<ICommandBinder>(); }

void Context::addView(View& view) {
  if (hasView(view)) return;
  views_.push_back(&view);
  injectionBinder_.injectInto(view);
}

void Context::removeView(View& view) { std::erase(views_, &view); }

bool Context::hasView(const View& view) const { return std::find(views_.begin(), views_.end(), &view) != views_.end(); }

}  // namespace eng::inject
