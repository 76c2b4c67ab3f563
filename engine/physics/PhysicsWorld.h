// The scene's physics: a Bullet world stepped at a fixed 0.02 s of scaled time, the layer matrix,
// sphere casts, and the trigger and collision callbacks. Get it with scene.system<PhysicsWorld>();
// colliders and rigid bodies join it by themselves while they are enabled on active objects.
// Callbacks run after each fixed step, outside Bullet, in the order the bodies were created, and
// reach the enabled behaviours of both objects.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMatrix.h"

namespace eng {

class Collider;
class PhysicsBody;
class RigidBody;

class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame that falls further behind than this drops the rest rather than spiralling.
  static constexpr int kMaxStepsPerFrame = 4;
  static constexpr int kLayerCount = LayerMatrix::kLayerCount;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(glm::vec3 gravity);

  // Layers are read from each object at every step; a pair of layers that does not collide
  // neither collides nor triggers.
  void setLayersCollide(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const { return layers_.collide(layerA, layerB); }

  // Sweeps a sphere from `origin` along `direction` and reports the nearest collider on a layer
  // in `layerMask` (bit n for layer n). Triggers count only with `includeTriggers`. A collider the
  // sphere already overlaps at the start may be reported at distance 0. Sees colliders where their
  // transforms are now, including ones moved since the last step.
  bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                  RaycastHit& hit, bool includeTriggers = false);

  // The same sweep against the listed colliders only (triggers and disabled ones are passed over),
  // where the last fixed step left them: nothing is brought up to date first, so it costs little more
  // than the few colliders it looks at. For a query run every frame against a known handful of shapes.
  bool sphereCastAmong(std::span<const Collider* const> colliders, glm::vec3 origin, float radius, glm::vec3 direction,
                       float maxDistance, RaycastHit& hit) const;

  std::uint64_t stepCount() const { return stepCount_; }
  std::size_t bodyCount() const { return bodies_.size(); }
  // The world's record of an object (its Bullet body and what was applied to it); null if it has none.
  PhysicsBody* findBody(const SceneObject& object) const;

  void physicsStep(Scene& scene, float scaledDelta) override;
  void onObjectDestroyed(SceneObject& object) override;

 private:
  friend class Collider;
  friend class RigidBody;
  struct Bullet;

  void attach(Collider& collider);
  void detach(Collider& collider);
  void attach(RigidBody& body);
  void detach(RigidBody& body);
  PhysicsBody& bodyFor(SceneObject& object);
  void dropIfEmpty(PhysicsBody& body);
  void destroyBody(PhysicsBody& body);

  void fixedStep();
  void syncBodies(bool updateAabbs);

  std::unique_ptr<Bullet> bullet_;
  LayerMatrix layers_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // creation order
  std::unordered_map<const SceneObject*, PhysicsBody*> byObject_;
  std::uint64_t nextOrder_ = 1;
  std::uint64_t stepCount_ = 0;
  double accumulator_ = 0.0;
  bool refilterAll_ = false;
};

}  // namespace eng
