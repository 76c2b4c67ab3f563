#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {
namespace {

// An error ends only the routine that raised it; the game goes on.
void logRoutineFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log::error("routine ended by an error: {}", e.what());
  } catch (...) {
    log::error("routine ended by an unknown error");
  }
}

}  // namespace

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex), routines_(logRoutineFailure) {}

Scene::~Scene() { unload(); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& obj = *owned;
  obj.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(owned));
  obj.refreshActive(parent ? parent->activeInHierarchy_ : true);
  return obj;
}

SceneObject& Scene::instantiate(const Template& templ, SceneObject* parent) {
  SceneBatch batch(*this);
  SceneObject& root = createObject(templ.name, parent);
  if (templ.build) templ.build(root);
  return root;
}

SceneObject& Scene::instantiate(const Template& templ, glm::vec3 position, glm::quat rotation, SceneObject* parent) {
  SceneBatch batch(*this);
  SceneObject& root = createObject(templ.name, parent);
  if (templ.build) templ.build(root);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  return root;
}

void Scene::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // Waking may open new batches (a behaviour instantiating in awake); take the list first.
  auto pending = std::move(deferredWake_);
  deferredWake_.clear();
  for (auto& ref : pending) {
    Behaviour* b = ref.get();
    if (b && b->object_->activeInHierarchy()) b->object_->activateBehaviour(*b);
  }
}

void Scene::registerBehaviour(Behaviour& b) {
  if (walking_) {
    b.slot_ = static_cast<std::size_t>(-1);
    added_.push_back(&b);
  } else {
    b.slot_ = behaviours_.size();
    behaviours_.push_back(&b);
    candidatesStale_ = true;
  }
}

void Scene::unregisterBehaviour(Behaviour& b) {
  if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) {
    behaviours_[b.slot_] = nullptr;
    needsCompact_ = true;
  } else {
    added_.erase(std::remove(added_.begin(), added_.end(), &b), added_.end());
  }
}

void Scene::mergeAdded() {
  if (needsCompact_) {
    std::size_t out = 0;
    for (Behaviour* b : behaviours_) {
      if (!b) continue;
      b->slot_ = out;
      behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    needsCompact_ = false;
    candidatesStale_ = true;
  }
  for (Behaviour* b : added_) {
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
    candidatesStale_ = true;
  }
  added_.clear();
}

void Scene::refreshCandidates() {
  if (!candidatesStale_ && candidatesActivity_ == activity_) return;
  toStart_.clear();
  toUpdate_.clear();
  toLateUpdate_.clear();
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    const Behaviour* b = behaviours_[i];
    // Most behaviours have started and take neither call: no need to look at their objects.
    if (!b || (b->started_ && b->plainUpdate_ && b->plainLateUpdate_) || !b->isActiveAndEnabled()) continue;
    if (!b->started_) toStart_.push_back(i);
    if (!b->plainUpdate_) toUpdate_.push_back(i);
    if (!b->plainLateUpdate_) toLateUpdate_.push_back(i);
  }
  candidatesStale_ = false;
  candidatesActivity_ = activity_;
}

// A candidate list holds, in update order, every slot whose behaviour could take the call: while
// nothing is switched on or off, no other slot can. Once a call switches something, the rest of the
// pass looks at every later slot, as a pass always did.
template <typename Wants, typename Call>
void Scene::walkCandidates(const std::vector<std::size_t>& candidates, Wants wants, Call call) {
  const std::uint64_t activity = activity_;
  std::size_t next = 0;  // the first slot not yet looked at
  for (std::size_t k = 0; k < candidates.size() && activity_ == activity; ++k) {
    const std::size_t slot = candidates[k];
    next = slot + 1;
    Behaviour* b = behaviours_[slot];
    if (b && wants(*b)) call(*b);
  }
  if (activity_ == activity) return;
  for (std::size_t slot = next; slot < behaviours_.size(); ++slot) {
    Behaviour* b = behaviours_[slot];
    if (b && wants(*b)) call(*b);
  }
}

void Scene::physicsPass(float scaledDelta) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->physicsStep(*this, scaledDelta);
}

void Scene::updatePass() {
  walking_ = true;
  // Every behaviour due to start does so before any update of this frame.
  refreshCandidates();
  walkCandidates(
      toStart_, [](const Behaviour& b) { return !b.started_ && b.isActiveAndEnabled(); },
      [](Behaviour& b) {
        b.started_ = true;
        b.start();
      });
  refreshCandidates();
  walkCandidates(
      toUpdate_, [](const Behaviour& b) { return !b.plainUpdate_ && b.started_ && b.isActiveAndEnabled(); },
      [](Behaviour& b) { b.update(); });
  walking_ = false;
  mergeAdded();
}

void Scene::routinePass() {
  const Time& t = runtime_.time();
  routines_.resume(t.frameCount(), t.deltaTime());
}

void Scene::animationPass() {
  const Time& t = runtime_.time();
  delayedCalls_.advance(t.frameCount(), t.deltaTime());
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i].system->animationStep(*this, t.deltaTime(), t.unscaledDeltaTime());
  for (auto& d : timedDestroy_) {
    if (d.frame >= t.frameCount()) continue;
    d.remaining -= t.deltaTime();
    if (d.remaining <= 0.0 && d.object) destroy(*d.object);
  }
  timedDestroy_.erase(std::remove_if(timedDestroy_.begin(), timedDestroy_.end(),
                                     [](const TimedDestroy& d) { return d.remaining <= 0.0 || !d.object; }),
                      timedDestroy_.end());
}

void Scene::latePass() {
  walking_ = true;
  refreshCandidates();
  walkCandidates(
      toLateUpdate_, [](const Behaviour& b) { return !b.plainLateUpdate_ && b.started_ && b.isActiveAndEnabled(); },
      [](Behaviour& b) { b.lateUpdate(); });
  walking_ = false;
  mergeAdded();
}

void Scene::endOfFramePass() {
  // onDestroy may ask for more destruction; keep going until none is left.
  while (!toDestroy_.empty()) {
    auto batch = std::move(toDestroy_);
    toDestroy_.clear();
    for (auto& ref : batch)
      if (SceneObject* obj = ref.get()) destroyNow(*obj);
  }
  mergeAdded();
}

void Scene::destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    timedDestroy_.push_back({object.ref(), delaySeconds, runtime_.time().frameCount()});
    return;
  }
  if (object.markedForDestruction_) return;
  object.markedForDestruction_ = true;
  toDestroy_.push_back(object.ref());
}

void Scene::destroyImmediate(SceneObject& object) { destroyNow(object); }

void Scene::tearDown(SceneObject& object) {
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    if (b.enabledCalled_) {
      b.enabledCalled_ = false;
      b.onDisable();
    }
  }
  object.activeInHierarchy_ = false;
  activityChanged();
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    routines_.stopAll(b.host());
    delayedCalls_.cancelAll(b.host());
    if (b.awoken_) b.onDestroy();
    unregisterBehaviour(b);
    b.token_.reset();
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) tearDown(*object.children_[i]);
  for (auto& s : systems_) s.system->onObjectDestroyed(object);
  object.token_.reset();
}

void Scene::destroyNow(SceneObject& object) {
  if (!object.token_) return;  // already torn down
  tearDown(object);
  auto& owner = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& c) { return c.get() == &object; });
  if (it != owner.end()) owner.erase(it);  // frees the subtree
  if (!walking_) mergeAdded();
}

void Scene::applicationPause(bool paused) {
  walking_ = true;
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->isActiveAndEnabled()) b->onApplicationPause(paused);
  }
  walking_ = false;
  mergeAdded();
}

void Scene::unload() {
  if (unloading_) return;
  unloading_ = true;
  while (!roots_.empty()) destroyNow(*roots_.back());
  systems_.clear();
  unloading_ = false;
}

SceneObject* Scene::find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != head) continue;
    if (slash == std::string::npos) return r.get();
    if (SceneObject* found = r->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
void collectTagged(const SceneObject& obj, const std::string& tag, std::vector<SceneObject*>& out, bool firstOnly) {
  if (!obj.activeInHierarchy()) return;
  if (obj.compareTag(tag)) {
    out.push_back(const_cast<SceneObject*>(&obj));
    if (firstOnly) return;
  }
  for (const auto& c : obj.children()) {
    collectTagged(*c, tag, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace

SceneObject* Scene::findWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_) {
    collectTagged(*r, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_) collectTagged(*r, tag, out, false);
  return out;
}

}  // namespace eng
