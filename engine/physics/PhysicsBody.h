// The physics world's record of one scene object: its Bullet body and shape, which collider and
// rigid body drive it, and what was last applied, so each fixed step only redoes what changed.
// Internal to the physics module.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsBody {
 public:
  PhysicsBody(SceneObject& object, std::uint64_t order);
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  ~PhysicsBody();  // take it out of the world first

  SceneObject& object() const { return object_; }
  // Creation order: contacts are reported, and ties broken, by it.
  std::uint64_t order() const { return order_; }

  // Several enabled colliders on one object: the first one enabled gives the shape.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  Collider* collider() const { return colliders_.empty() ? nullptr : colliders_.front(); }
  void setRigidBody(RigidBody& body) { rigidBody_ = &body; }
  // The rigid body keeps the velocity it had, for when it comes back.
  void releaseRigidBody();
  RigidBody* rigidBody() const { return rigidBody_; }
  bool empty() const { return colliders_.empty() && !rigidBody_; }

  // As last put into the world (what the pair filter and the contact report go by).
  BodyKind kind() const { return applied_.kind; }
  bool isTrigger() const { return applied_.trigger; }
  int layer() const { return applied_.layer; }
  bool hasShape() const { return applied_.collider != nullptr; }
  bool inWorld() const { return inWorld_; }
  bool isLiveDynamic() const { return inWorld_ && applied_.kind == BodyKind::Dynamic; }
  btCollisionObject* collisionObject() const { return body_.get(); }
  // Whether the body was placed since its bounding box was last worked out; clears the mark.
  bool takeMoved() {
    const bool moved = moved_;
    moved_ = false;
    return moved;
  }

  // Brings the Bullet body up to date with its behaviours and its object's transform. A change of
  // kind, trigger, layer or shape puts it back into the world, so the pair filter sees it again;
  // `refilter` forces that. `updateAabb` is for queries run between steps.
  void sync(btDiscreteDynamicsWorld& world, bool refilter, bool updateAabb);
  void removeFrom(btDiscreteDynamicsWorld& world);

  // A sleeping dynamic body would not notice a change of gravity.
  void wake();
  void recordVelocityBeforeStep();
  // What Bullet does for a kinematic body as a step begins: its velocity worked out from the move
  // since the last step. A body that stayed put gets the answer it got last time, bit for bit.
  void saveKinematicState(float timeStep);
  // Its velocity as the step began (dynamic), or as the step moved it (kinematic).
  glm::vec3 velocityAtContact() const;
  // A dynamic body's pose goes back to its object's transform.
  void writeBack();

  glm::vec3 linearVelocity() const;
  glm::vec3 angularVelocity() const;

 private:
  struct Config {
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    Collider* collider = nullptr;
    std::uint32_t shapeRevision = 0;
    glm::vec3 scale{1.0f};
  };
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};  // collider centre, scaled and rotated into world space
    bool operator==(const Pose&) const = default;
  };

  Config wanted() const;
  Pose currentPose(glm::vec3 scale) const;
  // Whether the transform and the collider centre are as they were when pose_ was taken: then
  // currentPose() would give pose_ again, bit for bit, and need not be worked out.
  bool poseUnchanged() const;
  void notePoseSource();
  void rebuild(btDiscreteDynamicsWorld& world, const Config& want, bool newShape);
  void stashVelocities();
  void placeBody(const Pose& pose, bool teleport);
  void applyMassAndGravity(const btDiscreteDynamicsWorld& world);
  void applyPendingMotion();
  int validLayer() const;

  SceneObject& object_;
  std::uint64_t order_;
  std::vector<Collider*> colliders_;
  RigidBody* rigidBody_ = nullptr;

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> body_;
  bool inWorld_ = false;
  Config applied_;
  Pose pose_;                      // what the body was last placed at, or what was last written to the transform
  std::uint32_t poseVersion_ = 0;  // the transform's world version pose_ was taken at
  glm::vec3 poseCentre_{0.0f};     // and the collider centre
  bool poseKnown_ = false;
  bool moved_ = true;
  float appliedMass_ = 0.0f;
  bool appliedGravity_ = true;
  glm::vec3 velocityBeforeStep_{0.0f};
  // The velocities Bullet last worked out for a kinematic body that had not moved, and where it stood.
  struct StillVelocity {
    bool known = false;
    float timeStep = 0.0f;
    btTransform pose;
    btVector3 linear;
    btVector3 angular;
  };
  StillVelocity still_;
  bool warnedLayer_ = false;
  bool warnedColliders_ = false;
};

}  // namespace eng
