// A piece of game logic attached to a scene object. The scene calls, in this
// order: awake (once, when the object is first active), onEnable, start (once,
// before the first update), update and lateUpdate each frame while enabled,
// onDisable, onDestroy. Routines and delayed calls are hosted here.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"
#include "engine/routine/RoutineRunner.h"

namespace eng {

class SceneObject;
class Scene;
class Transform;
class Runtime;
class Time;
class Input;
class Random;
class Collider;
struct Collision;

class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Runtime& runtime() const;
  Time& time() const;
  Input& input() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool hasStarted() const { return started_; }

  // Starts a routine hosted by this behaviour: it runs to its first wait now,
  // then once per frame, and is dropped if this object is deactivated or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Delayed calls by name: `name` must have been registered with registerInvokable.
  // Counted in scaled time; cancelled when this behaviour is destroyed.
  void invoke(const std::string& name, float delaySeconds);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;
  // Runs a registered call now; false if there is none by that name.
  bool callInvokable(const std::string& name);

  Ref<Behaviour> ref() const { return Ref<Behaviour>(const_cast<Behaviour*>(this), token_); }
  const LifeToken& lifeToken() const { return token_; }

  // Engine callbacks, public so the scene and the physics layer can deliver them.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // A behaviour that does not override these is passed over by the scene after their first call.
  virtual void update() { plainUpdate_ = true; }
  virtual void lateUpdate() { plainLateUpdate_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}

 protected:
  void registerInvokable(const std::string& name, std::function<void()> call);

 private:
  friend class SceneObject;
  friend class Scene;

  // The scene's routine runner and delayed calls know a behaviour only as their host: a member rather
  // than a base, so behaviours stay single-inheritance classes and casts between them stay cheap.
  class Host final : public RoutineHost {
   public:
    explicit Host(Behaviour& owner) : owner_(owner) {}
    void runDelayedCall(const std::string& name) override;

   private:
    Behaviour& owner_;
  };
  RoutineHost* host() { return &host_; }
  const RoutineHost* host() const { return &host_; }

  Host host_{*this};

  SceneObject* object_ = nullptr;
  LifeToken token_ = makeLifeToken();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable has run without a matching onDisable
  bool plainUpdate_ = false;    // update() is the one above, which does nothing
  bool plainLateUpdate_ = false;
  std::size_t slot_ = 0;  // index in the scene's update list
  std::unordered_map<std::string, std::function<void()>> invokables_;
};

}  // namespace eng
