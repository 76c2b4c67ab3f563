// Test helpers for physics: the test world at 60 frames a second with boxes of each kind, and a
// behaviour that writes down the contacts its object is told about.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "support/SceneWorld.h"

namespace physicstest {

enum class Kind { Static, Kinematic, Dynamic };

// Names of the other objects, in the order the callbacks came.
class ContactLog : public eng::Behaviour {
 public:
  std::vector<std::string> triggers;
  std::vector<eng::Collision> collisions;
  std::function<void(eng::Collider&)> onTrigger;

  void onTriggerEnter(eng::Collider& other) override {
    triggers.push_back(other.object().name());
    if (onTrigger) onTrigger(other);
  }
  void onCollisionEnter(const eng::Collision& c) override { collisions.push_back(c); }
};

struct BoxSpec {
  glm::vec3 position{0.0f};
  glm::vec3 size{1.0f};
  Kind kind = Kind::Static;
  bool trigger = false;
  int layer = 0;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 center{0.0f};
};

struct PhysicsScene : testsupport::SceneWorld {
  eng::PhysicsWorld& physics() { return scene().system<eng::PhysicsWorld>(); }

  eng::SceneObject& box(const std::string& name, const BoxSpec& spec) {
    eng::SceneObject& o = scene().createObject(name);
    o.transform().setPosition(spec.position);
    o.transform().setRotation(spec.rotation);
    o.setLayer(spec.layer);
    auto& collider = o.addBehaviour<eng::BoxCollider>();
    collider.setSize(spec.size);
    collider.setCenter(spec.center);
    collider.setTrigger(spec.trigger);
    if (spec.kind != Kind::Static) o.addBehaviour<eng::RigidBody>().setKinematic(spec.kind == Kind::Kinematic);
    o.addBehaviour<ContactLog>();
    return o;
  }
};

inline ContactLog& contacts(eng::SceneObject& o) { return *o.getBehaviour<ContactLog>(); }
inline eng::BoxCollider& collider(eng::SceneObject& o) { return *o.getBehaviour<eng::BoxCollider>(); }
inline eng::RigidBody& rigidBody(eng::SceneObject& o) { return *o.getBehaviour<eng::RigidBody>(); }

}  // namespace physicstest
