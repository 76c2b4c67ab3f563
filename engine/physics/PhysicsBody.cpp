#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RigidBody.h"

namespace eng {

using bullet::toBt;
using bullet::toGlm;

PhysicsBody::PhysicsBody(SceneObject& object, std::uint64_t order) : object_(object), order_(order) {}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::addCollider(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
  colliders_.push_back(&collider);
  if (colliders_.size() > 1 && !warnedColliders_) {
    warnedColliders_ = true;
    log::warn("object '{}' has more than one enabled collider; only the first gives it a shape", object_.name());
  }
}

void PhysicsBody::removeCollider(Collider& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

int PhysicsBody::validLayer() const {
  const int layer = object_.layer();
  if (LayerMatrix::valid(layer)) return layer;
  if (!warnedLayer_) {
    const_cast<PhysicsBody*>(this)->warnedLayer_ = true;
    log::warn("object '{}' is on layer {}, outside 0..31; physics treats it as layer 0", object_.name(), layer);
  }
  return 0;
}

PhysicsBody::Config PhysicsBody::wanted() const {
  Config c;
  if (rigidBody_) c.kind = rigidBody_->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
  c.collider = collider();
  c.trigger = c.collider && c.collider->isTrigger();
  c.layer = validLayer();
  c.shapeRevision = c.collider ? c.collider->shapeRevision() : 0;
  c.scale = glm::abs(object_.transform().lossyScale());
  return c;
}

PhysicsBody::Pose PhysicsBody::currentPose(glm::vec3 scale) const {
  const Transform& t = object_.transform();
  Pose p;
  p.position = t.position();
  p.rotation = t.rotation();
  if (const Collider* c = collider()) p.offset = p.rotation * (c->center() * scale);
  return p;
}

bool PhysicsBody::poseUnchanged() const {
  if (!poseKnown_ || object_.transform().worldVersion() != poseVersion_) return false;
  const Collider* c = collider();
  return (c ? c->center() : glm::vec3(0.0f)) == poseCentre_;
}

void PhysicsBody::notePoseSource() {
  poseVersion_ = object_.transform().worldVersion();
  const Collider* c = collider();
  poseCentre_ = c ? c->center() : glm::vec3(0.0f);
  poseKnown_ = true;
}

void PhysicsBody::sync(btDiscreteDynamicsWorld& world, bool refilter, bool updateAabb) {
  const Config want = wanted();
  const bool sameShape = shape_ && want.collider == applied_.collider && want.shapeRevision == applied_.shapeRevision &&
                         want.scale == applied_.scale;
  if (!inWorld_ || refilter || !sameShape || want.kind != applied_.kind || want.trigger != applied_.trigger ||
      want.layer != applied_.layer) {
    rebuild(world, want, !sameShape);
    return;
  }
  // Most bodies did not move since the last step: nothing to work out or compare.
  const bool still = poseUnchanged();
  const Pose now = still ? pose_ : currentPose(want.scale);
  if (applied_.kind == BodyKind::Dynamic) {
    // Code moved a dynamic body's object: it jumps there, keeping its velocity.
    if (!still && !(now == pose_)) {
      placeBody(now, true);
      body_->activate(true);
      if (updateAabb) world.updateSingleAabb(body_.get());
    } else if (!still) {
      notePoseSource();
    }
    applyMassAndGravity(world);
    applyPendingMotion();
    return;
  }
  if (rigidBody_) rigidBody_->pendingImpulse_ = glm::vec3(0.0f);  // kinematic bodies take no kicks
  if (!still && !(now == pose_)) {
    // Not a teleport: Bullet derives a kinematic body's velocity from the move, so it pushes properly.
    placeBody(now, false);
    if (updateAabb) world.updateSingleAabb(body_.get());
  } else if (!still) {
    notePoseSource();
  }
}

void PhysicsBody::releaseRigidBody() {
  stashVelocities();
  rigidBody_ = nullptr;
}

void PhysicsBody::stashVelocities() {
  if (!rigidBody_ || !isLiveDynamic()) return;
  if (!rigidBody_->velocityPending_) rigidBody_->velocity_ = toGlm(body_->getLinearVelocity());
  if (!rigidBody_->angularVelocityPending_) rigidBody_->angularVelocity_ = toGlm(body_->getAngularVelocity());
}

void PhysicsBody::rebuild(btDiscreteDynamicsWorld& world, const Config& want, bool newShape) {
  removeFrom(world);
  if (newShape) {
    std::unique_ptr<btCollisionShape> shape;
    if (want.collider) shape = want.collider->makeShape(want.scale);
    if (!shape) shape = std::make_unique<btEmptyShape>();  // a body with no collider still moves
    if (!body_) {
      btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
      body_ = std::make_unique<btRigidBody>(info);
      body_->setUserPointer(this);
    } else {
      body_->setCollisionShape(shape.get());
    }
    shape_ = std::move(shape);
  }
  applied_ = want;  // the pair filter reads it while the body goes in

  const bool dynamic = want.kind == BodyKind::Dynamic;
  appliedMass_ = dynamic ? rigidBody_->mass() : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) shape_->calculateLocalInertia(appliedMass_, inertia);
  body_->setMassProps(appliedMass_, inertia);  // sets the static flag for zero mass; the flags below decide
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (want.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (want.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (want.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  body_->updateInertiaTensor();
  appliedGravity_ = !dynamic || rigidBody_->useGravity();
  body_->setFlags(appliedGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  // A sleeping kinematic body is skipped by the narrow phase, and its triggers with it.
  body_->forceActivationState(want.kind == BodyKind::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body_->setDeactivationTime(0.0f);
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  placeBody(currentPose(want.scale), true);

  world.addRigidBody(body_.get());
  inWorld_ = true;

  if (dynamic) {
    body_->setGravity(appliedGravity_ ? world.getGravity() : btVector3(0, 0, 0));
    body_->setLinearVelocity(toBt(rigidBody_->velocity_));
    body_->setAngularVelocity(toBt(rigidBody_->angularVelocity_));
    rigidBody_->velocityPending_ = false;
    rigidBody_->angularVelocityPending_ = false;
    applyPendingMotion();
    body_->activate(true);
  } else if (rigidBody_) {
    rigidBody_->pendingImpulse_ = glm::vec3(0.0f);
  }
}

void PhysicsBody::placeBody(const Pose& pose, bool teleport) {
  btTransform t(toBt(pose.rotation), toBt(pose.position + pose.offset));
  body_->setWorldTransform(t);
  if (teleport) {
    body_->setInterpolationWorldTransform(t);
    body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
    body_->setInterpolationAngularVelocity(body_->getAngularVelocity());
  }
  pose_ = pose;
  notePoseSource();
  moved_ = true;
}

void PhysicsBody::applyMassAndGravity(const btDiscreteDynamicsWorld& world) {
  const float mass = rigidBody_->mass();
  const bool gravity = rigidBody_->useGravity();
  if (mass == appliedMass_ && gravity == appliedGravity_) return;
  if (mass != appliedMass_) {
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    body_->updateInertiaTensor();
    appliedMass_ = mass;
  }
  appliedGravity_ = gravity;
  body_->setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  // Bullet keeps gravity as a force: it has to be worked out again for a new mass.
  body_->setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
  body_->activate(true);
}

void PhysicsBody::applyPendingMotion() {
  RigidBody& rb = *rigidBody_;
  bool woke = false;
  if (rb.velocityPending_) {
    body_->setLinearVelocity(toBt(rb.velocity_));
    rb.velocityPending_ = false;
    woke = true;
  }
  if (rb.angularVelocityPending_) {
    body_->setAngularVelocity(toBt(rb.angularVelocity_));
    rb.angularVelocityPending_ = false;
    woke = true;
  }
  if (rb.pendingImpulse_ != glm::vec3(0.0f)) {
    body_->applyCentralImpulse(toBt(rb.pendingImpulse_));
    rb.pendingImpulse_ = glm::vec3(0.0f);
    woke = true;
  }
  if (woke) body_->activate(true);
}

void PhysicsBody::removeFrom(btDiscreteDynamicsWorld& world) {
  if (!inWorld_) return;
  stashVelocities();
  world.removeRigidBody(body_.get());
  inWorld_ = false;
}

void PhysicsBody::wake() {
  if (isLiveDynamic()) body_->activate(true);
}

void PhysicsBody::recordVelocityBeforeStep() {
  velocityBeforeStep_ = isLiveDynamic() ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsBody::saveKinematicState(float timeStep) {
  btRigidBody& body = *body_;
  const btTransform& pose = body.getWorldTransform();
  // Bullet's answer depends on the pose at the last step, the pose now and the step alone; compared
  // bit for bit, padding lanes included, so a hit gives what the call would have.
  const auto same = [](const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const bool stayed = timeStep != 0.0f && !body.getMotionState() && same(body.getInterpolationWorldTransform(), pose);
  if (stayed && still_.known && still_.timeStep == timeStep && same(still_.pose, pose)) {
    body.setLinearVelocity(still_.linear);
    body.setAngularVelocity(still_.angular);
    body.setInterpolationLinearVelocity(still_.linear);
    body.setInterpolationAngularVelocity(still_.angular);
    return;
  }
  body.saveKinematicState(timeStep);
  still_.known = stayed;
  if (!stayed) return;
  still_.timeStep = timeStep;
  still_.pose = pose;
  still_.linear = body.getLinearVelocity();
  still_.angular = body.getAngularVelocity();
}

glm::vec3 PhysicsBody::velocityAtContact() const {
  switch (applied_.kind) {
    case BodyKind::Dynamic:
      return velocityBeforeStep_;
    case BodyKind::Kinematic:
      return linearVelocity();
    case BodyKind::Static:
      break;
  }
  return glm::vec3(0.0f);
}

void PhysicsBody::writeBack() {
  if (!isLiveDynamic()) return;
  const btTransform& t = body_->getWorldTransform();
  const glm::quat rotation = glm::normalize(toGlm(t.getRotation()));
  glm::vec3 offset(0.0f);
  if (const Collider* c = collider()) offset = rotation * (c->center() * applied_.scale);
  Transform& transform = object_.transform();
  transform.setPosition(toGlm(t.getOrigin()) - offset);
  transform.setRotation(rotation);
  // What the transform holds now, rounding included, so only a move by code reads as a change.
  pose_ = currentPose(applied_.scale);
  notePoseSource();
}

glm::vec3 PhysicsBody::linearVelocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }
glm::vec3 PhysicsBody::angularVelocity() const { return body_ ? toGlm(body_->getAngularVelocity()) : glm::vec3(0.0f); }

}  // namespace eng
