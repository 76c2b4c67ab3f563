#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace eng {

TweenManager::~TweenManager() {
  // Tear down quietly: nothing may call back into a half-destroyed manager.
  for (auto& n : nodes_)
    if (n) n->kill();
}

TweenManager& TweenManager::in(Scene& scene) {
  TweenManager& m = scene.system<TweenManager>();
  if (!m.clock_) m.clock_ = &scene.runtime().time();
  return m;
}

void TweenManager::adopt(std::unique_ptr<TweenBase> node) {
  node->manager_ = this;
  node->bornFrame_ = clock_ ? clock_->frameCount() : 0;
  nodes_.push_back(std::move(node));
}

TweenHandle TweenManager::animate(TweenTarget target, Tween::Getter get, Tween::Setter set, glm::vec4 end,
                                  float duration) {
  if (!get || !set) {
    log::error("tween not started: it needs both a getter and a setter");
    return {};
  }
  if (!target.alive()) {
    log::warn("tween not started: its target is already gone");
    return {};
  }
  auto owned = std::make_unique<Tween>(std::move(target), std::move(get), std::move(set), end, duration);
  Tween& tween = *owned;
  adopt(std::move(owned));
  return TweenHandle(tween);
}

SequenceHandle TweenManager::sequence(TweenTarget target) {
  if (!target.alive()) {
    log::warn("sequence not started: its owner is already gone");
    return {};
  }
  auto owned = std::make_unique<Sequence>(std::move(target));
  Sequence& seq = *owned;
  adopt(std::move(owned));
  return SequenceHandle(seq);
}

std::unique_ptr<TweenBase> TweenManager::detach(TweenBase& node) {
  // The slot stays (as null) so a pass walking the list by index is not disturbed.
  for (auto& slot : nodes_)
    if (slot.get() == &node) return std::move(slot);
  return nullptr;
}

int TweenManager::complete(const void* target) {
  if (!target) return 0;
  int count = 0;
  // Only those there now: a callback that starts a new tween on the same target must not be chased.
  const std::size_t n = nodes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenBase* node = nodes_[i].get();
    if (!node || !node->isRunning() || node->target() != target) continue;
    node->complete();
    if (node->state() == TweenBase::State::Completed) ++count;
  }
  return count;
}

int TweenManager::kill(const void* target) {
  if (!target) return 0;
  int count = 0;
  for (auto& node : nodes_) {
    if (!node || !node->isRunning() || node->target() != target) continue;
    node->kill();
    ++count;
  }
  return count;
}

int TweenManager::completeAll() {
  int count = 0;
  const std::size_t n = nodes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenBase* node = nodes_[i].get();
    if (!node || !node->isRunning()) continue;
    node->complete();
    if (node->state() == TweenBase::State::Completed) ++count;
  }
  return count;
}

int TweenManager::killAll() {
  int count = 0;
  for (auto& node : nodes_) {
    if (!node || !node->isRunning()) continue;
    node->kill();
    ++count;
  }
  return count;
}

bool TweenManager::isTweening(const void* target) const {
  return target && std::any_of(nodes_.begin(), nodes_.end(),
                               [&](const auto& n) { return n && n->isRunning() && n->target() == target; });
}

std::size_t TweenManager::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) { return n && n->isRunning(); }));
}

void TweenManager::animationStep(Scene& scene, float scaledDelta, float unscaledDelta) {
  if (!clock_) clock_ = &scene.runtime().time();
  step(scaledDelta, unscaledDelta);
}

void TweenManager::step(float scaledDelta, float unscaledDelta) {
  if (inPass_) {
    log::warn("tween pass started from inside a tween callback; ignored");
    return;
  }
  struct PassGuard {
    bool& flag;
    explicit PassGuard(bool& f) : flag(f) { flag = true; }
    ~PassGuard() { flag = false; }
  } guard(inPass_);

  // What was made earlier in this very frame waits for the next pass. Passes driven by hand
  // within one frame (the clock standing still) only hold back what they make themselves.
  const std::uint64_t frame = clock_ ? clock_->frameCount() : 0;
  const bool newFrame = frame != lastPassFrame_;
  lastPassFrame_ = frame;

  const std::size_t n = nodes_.size();  // what callbacks add waits for the next pass
  for (std::size_t i = 0; i < n; ++i) {
    TweenBase* node = nodes_[i].get();
    if (!node || !node->isRunning()) continue;
    if (newFrame && node->bornFrame_ == frame) continue;
    node->advance(node->unscaledTime() ? unscaledDelta : scaledDelta);
  }
  releaseFinished();
}

void TweenManager::releaseFinished() {
  const bool any = std::any_of(nodes_.begin(), nodes_.end(), [](const auto& n) { return !n || !n->isRunning(); });
  if (!any) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodes_[i]) continue;
    if (nodes_[i]->isRunning())
      nodes_[out++] = std::move(nodes_[i]);
    else
      finished_.push_back(std::move(nodes_[i]));
  }
  nodes_.resize(out);
  // Freed last: destroying captured state runs user destructors, which may start new tweens.
  finished_.clear();
}

void TweenManager::onObjectDestroyed(SceneObject& object) {
  for (auto& node : nodes_)
    if (node) node->dropIfGone(&object);
}

}  // namespace eng
