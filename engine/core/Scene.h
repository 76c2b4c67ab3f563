// A scene: the tree of objects, the behaviours to update, the routines and
// delayed calls they host, and the systems (physics, tweens, ...) plugged in.
// Structural changes made while a list is being walked take effect after the walk.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Template.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineRunner.h"

namespace eng {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // A new object, active, at the origin; a root when `parent` is null.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Builds a fresh tree from the template; its behaviours wake once the whole tree exists.
  SceneObject& instantiate(const Template& templ, SceneObject* parent = nullptr);
  SceneObject& instantiate(const Template& templ, glm::vec3 position, glm::quat rotation,
                           SceneObject* parent = nullptr);

  // Destroys the object (and its subtree) at the end of this frame, or after `delaySeconds` of scaled time.
  void destroy(SceneObject& object, float delaySeconds = 0.0f);
  // Destroys it now. Not for an object whose behaviour is the one running.
  void destroyImmediate(SceneObject& object);

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  SceneObject* find(const std::string& path) const;
  SceneObject* findWithTag(const std::string& tag) const;
  std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;

  RoutineRunner& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }

  // The scene's system of type T, created on first use.
  template <typename T>
  T& system() {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
    systems_.push_back({std::type_index(typeid(T)), std::make_unique<T>()});
    return static_cast<T&>(*systems_.back().system);
  }
  template <typename T>
  T* findSystem() const {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  // While a batch is open, behaviours added to active objects wait; closing the
  // outermost batch wakes them in the order they were added (scene loading, instantiation).
  void beginBatch() { ++batchDepth_; }
  void endBatch();

  // The frame's passes, called by the runtime in this order.
  void physicsPass(float scaledDelta);
  void updatePass();
  void routinePass();
  void animationPass();
  void latePass();
  void endOfFramePass();
  void applicationPause(bool paused);
  // Tears everything down (scene unload): onDisable and onDestroy for all.
  void unload();

  std::size_t behaviourCount() const { return behaviours_.size() + added_.size(); }

 private:
  friend class SceneObject;
  friend class Behaviour;

  void registerBehaviour(Behaviour& b);
  void unregisterBehaviour(Behaviour& b);
  bool batching() const { return batchDepth_ > 0; }
  // Called whenever an object or a behaviour switches on or off, so the passes see it.
  void activityChanged() { ++activity_; }
  void deferWake(Behaviour& b) { deferredWake_.push_back(b.ref()); }
  void destroyNow(SceneObject& object);
  void tearDown(SceneObject& object);  // callbacks only, children first
  void mergeAdded();
  void refreshCandidates();
  template <typename Wants, typename Call>
  void walkCandidates(const std::vector<std::size_t>& candidates, Wants wants, Call call);

  struct SystemSlot {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };
  struct TimedDestroy {
    Ref<SceneObject> object;
    double remaining;
    std::uint64_t frame;
  };

  Runtime& runtime_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Behaviour*> behaviours_;  // update order; null slots are compacted after a pass
  std::vector<Behaviour*> added_;       // registered during a pass
  bool walking_ = false;
  bool needsCompact_ = false;
  // Slots of behaviours_ that are switched on and may still need a start, an update or a late
  // update, so a pass does not visit the many that are switched off or have nothing to do.
  std::vector<std::size_t> toStart_;
  std::vector<std::size_t> toUpdate_;
  std::vector<std::size_t> toLateUpdate_;
  bool candidatesStale_ = true;
  std::uint64_t activity_ = 0;  // counts objects and behaviours switching on or off
  std::uint64_t candidatesActivity_ = 0;
  int batchDepth_ = 0;
  std::vector<Ref<Behaviour>> deferredWake_;
  std::vector<Ref<SceneObject>> toDestroy_;
  std::vector<TimedDestroy> timedDestroy_;
  RoutineRunner routines_;
  DelayedCalls delayedCalls_;
  std::vector<SystemSlot> systems_;
  bool unloading_ = false;
};

// Opens a batch for the life of the guard.
class SceneBatch {
 public:
  explicit SceneBatch(Scene& scene) : scene_(scene) { scene_.beginBatch(); }
  ~SceneBatch() { scene_.endBatch(); }
  SceneBatch(const SceneBatch&) = delete;
  SceneBatch& operator=(const SceneBatch&) = delete;

 private:
  Scene& scene_;
};

}  // namespace eng
