#include "engine/physics/ContactDelivery.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"

namespace eng {

namespace {

Ref<Collider> refTo(Collider* c) { return Ref<Collider>(c, c->lifeToken()); }

bool inPlay(const Ref<Collider>& c) {
  const Collider* p = c.get();
  return p && p->isActiveAndEnabled();
}

void deliverTo(const Ref<SceneObject>& self, const Ref<Collider>& selfCollider, const Ref<Collider>& other,
               const ContactEvent& e, const Collision& collision) {
  if (!self || !inPlay(selfCollider) || !inPlay(other)) return;
  // Behaviours added by a callback wait for the next contact.
  const std::size_t count = self->behaviours().size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!self || !inPlay(selfCollider) || !inPlay(other)) return;
    Behaviour& b = *self->behaviours()[i];
    if (!b.isActiveAndEnabled()) continue;
    if (e.trigger)
      b.onTriggerEnter(*other.get());
    else
      b.onCollisionEnter(collision);
  }
}

}  // namespace

ContactEvent makeContactEvent(const ContactBegin& begin) {
  ContactEvent e;
  Collider* a = begin.a->collider();
  Collider* b = begin.b->collider();
  e.colliderA = refTo(a);
  e.colliderB = refTo(b);
  e.objectA = begin.a->object().ref();
  e.objectB = begin.b->object().ref();
  e.trigger = begin.a->isTrigger() || begin.b->isTrigger();
  e.point = begin.point;
  e.normalOnB = begin.normalOnB;
  e.velocityA = begin.a->velocityAtContact();
  e.velocityB = begin.b->velocityAtContact();
  return e;
}

void deliverContacts(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    Collision toA;
    if (!e.trigger) {
      toA.collider = e.colliderB.get();
      toA.gameObject = e.objectB.get();
      toA.point = e.point;
      toA.normal = e.normalOnB;
      toA.relativeVelocity = e.velocityB - e.velocityA;
    }
    deliverTo(e.objectA, e.colliderA, e.colliderB, e, toA);

    Collision toB;
    if (!e.trigger) {
      toB.collider = e.colliderA.get();
      toB.gameObject = e.objectA.get();
      toB.point = e.point;
      toB.normal = -e.normalOnB;
      toB.relativeVelocity = e.velocityA - e.velocityB;
    }
    deliverTo(e.objectB, e.colliderB, e.colliderA, e, toB);
  }
}

}  // namespace eng
