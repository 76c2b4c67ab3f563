#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCast.h"

namespace eng {

namespace {

// Frame deltas summed in floating point land a hair short of a whole step; that still counts.
constexpr double kStepSlack = 1e-6;
// Casts are clamped to this so "as far as it goes" stays a finite sweep.
constexpr float kLongestCast = 1e4f;

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms up front, about 4 MiB a
// world; a scene of ours touches a few hundred at most, and past the pool Bullet allocates as it goes.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

// Bullet works out every body's bounding box, and every kinematic body's velocity, at every step;
// one that is not simulated and was not placed since keeps the box it had, and one that stood
// still the velocity it had (see PhysicsBody::saveKinematicState).
class StillAwareWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Bullet's own loop, with each of our bodies doing its part.
  void saveKinematicState(btScalar timeStep) override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btRigidBody* rigid = btRigidBody::upcast(m_collisionObjects[i]);
      if (!rigid || rigid->getActivationState() == ISLAND_SLEEPING || !rigid->isKinematicObject()) continue;
      if (auto* body = static_cast<PhysicsBody*>(rigid->getUserPointer()))
        body->saveKinematicState(timeStep);
      else
        rigid->saveKinematicState(timeStep);
    }
  }
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      auto* body = static_cast<PhysicsBody*>(object->getUserPointer());
      const bool simulated = !object->isStaticOrKinematicObject();
      if (body && !body->takeMoved() && !simulated) continue;
      updateSingleAabb(object);
    }
  }
};

struct PhysicsWorld::Bullet {
  explicit Bullet(const LayerMatrix& layers) : filter(layers) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StillAwareWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  ContactTracker contacts;
  std::vector<ContactBegin> begun;
  std::vector<btCollisionObject*> castTargets;  // kept to save an allocation per cast
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>(layers_)) {
  bullet_->world.setGravity(bullet::toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // The scene tears its objects down first, so normally nothing is left; if something is, it must
  // not point at a world that is going away.
  for (auto& body : bodies_) {
    body->removeFrom(bullet_->world);
    if (RigidBody* rb = body->rigidBody()) {
      rb->body_ = nullptr;
      rb->world_ = nullptr;
    }
    while (Collider* c = body->collider()) {
      c->world_ = nullptr;
      c->body_ = nullptr;
      body->removeCollider(*c);
    }
  }
  bodies_.clear();
  bullet_.reset();
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  bullet_->world.setGravity(bullet::toBt(gravity));
  for (auto& body : bodies_) body->wake();
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
  if (!LayerMatrix::valid(layerA) || !LayerMatrix::valid(layerB)) {
    log::warn("layer pair ({}, {}) ignored: layers run from 0 to {}", layerA, layerB, kLayerCount - 1);
    return;
  }
  if (layers_.collide(layerA, layerB) == collide) return;
  layers_.set(layerA, layerB, collide);
  // Pairs Bullet already holds, or turned away, were judged by the old matrix.
  refilterAll_ = true;
}

PhysicsBody* PhysicsWorld::findBody(const SceneObject& object) const {
  auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

PhysicsBody& PhysicsWorld::bodyFor(SceneObject& object) {
  if (PhysicsBody* existing = findBody(object)) return *existing;
  bodies_.push_back(std::make_unique<PhysicsBody>(object, nextOrder_++));
  PhysicsBody& body = *bodies_.back();
  byObject_[&object] = &body;
  return body;
}

void PhysicsWorld::attach(Collider& collider) {
  PhysicsBody& body = bodyFor(collider.object());
  body.addCollider(collider);
  collider.world_ = this;
  collider.body_ = &body;
}

void PhysicsWorld::detach(Collider& collider) {
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  if (PhysicsBody* body = findBody(collider.object())) {
    body->removeCollider(collider);
    dropIfEmpty(*body);
  }
}

void PhysicsWorld::attach(RigidBody& rigidBody) {
  PhysicsBody& body = bodyFor(rigidBody.object());
  if (body.rigidBody() && body.rigidBody() != &rigidBody) {
    log::warn("object '{}' has more than one enabled rigid body; only the first is used", rigidBody.object().name());
    return;
  }
  body.setRigidBody(rigidBody);
  rigidBody.body_ = &body;
  rigidBody.world_ = this;
}

void PhysicsWorld::detach(RigidBody& rigidBody) {
  PhysicsBody* body = rigidBody.body_;
  rigidBody.body_ = nullptr;
  rigidBody.world_ = nullptr;
  if (!body || body->rigidBody() != &rigidBody) return;
  body->releaseRigidBody();
  dropIfEmpty(*body);
}

void PhysicsWorld::dropIfEmpty(PhysicsBody& body) {
  if (body.empty()) destroyBody(body);
}

void PhysicsWorld::destroyBody(PhysicsBody& body) {
  body.removeFrom(bullet_->world);
  bullet_->contacts.forget(body.order());
  byObject_.erase(&body.object());
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == &body; });
  if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld::onObjectDestroyed(SceneObject& object) {
  PhysicsBody* body = findBody(object);
  if (!body) return;
  // Its behaviours normally left on disable; this catches any that did not.
  if (RigidBody* rb = body->rigidBody()) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  while (Collider* c = body->collider()) {
    c->world_ = nullptr;
    c->body_ = nullptr;
    body->removeCollider(*c);
  }
  destroyBody(*body);
}

void PhysicsWorld::syncBodies(bool updateAabbs) {
  const bool refilter = refilterAll_;
  refilterAll_ = false;
  for (auto& body : bodies_) body->sync(bullet_->world, refilter, updateAabbs);
}

void PhysicsWorld::physicsStep(Scene& /*scene*/, float scaledDelta) {
  if (!(scaledDelta > 0.0f)) return;  // paused (or nonsense)
  accumulator_ += scaledDelta;
  int steps = 0;
  while (accumulator_ + kStepSlack >= kFixedDeltaTime) {
    if (steps == kMaxStepsPerFrame) {
      accumulator_ = 0.0;
      break;
    }
    accumulator_ -= kFixedDeltaTime;
    fixedStep();
    ++steps;
  }
}

void PhysicsWorld::fixedStep() {
  syncBodies(false);
  for (auto& body : bodies_) body->recordVelocityBeforeStep();
  // One internal step of exactly the fixed length: the accumulator above is ours.
  bullet_->world.stepSimulation(kFixedDeltaTime, 0, kFixedDeltaTime);
  ++stepCount_;
  for (auto& body : bodies_) body->writeBack();

  bullet_->contacts.update(bullet_->dispatcher, bullet_->begun);
  if (bullet_->begun.empty()) return;
  std::vector<ContactEvent> events;
  events.reserve(bullet_->begun.size());
  for (const ContactBegin& b : bullet_->begun) events.push_back(makeContactEvent(b));
  deliverContacts(events);
}

bool PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                              std::uint32_t layerMask, RaycastHit& hit, bool includeTriggers) {
  const float length = glm::length(direction);
  if (!std::isfinite(length) || length <= 0.0f || !std::isfinite(radius) || radius < 0.0f ||
      !std::isfinite(origin.x + origin.y + origin.z) || std::isnan(maxDistance)) {
    log::warn("sphere cast ignored: bad origin, radius or direction");
    return false;
  }
  if (maxDistance <= 0.0f || layerMask == 0) return false;
  syncBodies(true);
  return sweepSphere(bullet_->world, origin, std::max(radius, 1e-4f), direction / length,
                     std::min(maxDistance, kLongestCast), layerMask, includeTriggers, hit);
}

bool PhysicsWorld::sphereCastAmong(std::span<const Collider* const> colliders, glm::vec3 origin, float radius,
                                   glm::vec3 direction, float maxDistance, RaycastHit& hit) const {
  const float length = glm::length(direction);
  if (!std::isfinite(length) || length <= 0.0f || !std::isfinite(radius) || radius < 0.0f ||
      !std::isfinite(origin.x + origin.y + origin.z) || std::isnan(maxDistance)) {
    log::warn("sphere cast ignored: bad origin, radius or direction");
    return false;
  }
  if (maxDistance <= 0.0f) return false;
  std::vector<btCollisionObject*>& targets = bullet_->castTargets;
  targets.clear();
  for (const Collider* c : colliders) {
    // Only the collider that gives its body a shape is in the world as itself.
    const PhysicsBody* body = c && c->world_ == this ? c->body_ : nullptr;
    if (body && body->inWorld() && body->collider() == c && !body->isTrigger())
      targets.push_back(body->collisionObject());
  }
  return sweepSphereAmong(targets, origin, std::max(radius, 1e-4f), direction / length,
                          std::min(maxDistance, kLongestCast), hit);
}

}  // namespace eng
