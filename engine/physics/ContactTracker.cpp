#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

namespace eng {

namespace {

PhysicsBody* bodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

}  // namespace

bool ContactTracker::wasTouching(const Key& key) const {
  return std::binary_search(touching_.begin(), touching_.end(), key);
}

void ContactTracker::update(btDispatcher& dispatcher, std::vector<ContactBegin>& begun) {
  begun.clear();
  current_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    PhysicsBody* body0 = bodyOf(m->getBody0());
    PhysicsBody* body1 = bodyOf(m->getBody1());
    if (!body0 || !body1 || body0 == body1) continue;
    const bool swap = body0->order() > body1->order();
    const Key key = swap ? Key{body1->order(), body0->order()} : Key{body0->order(), body1->order()};

    glm::vec3 sum(0.0f), normal(0.0f);
    int deep = 0;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() >= kTouchTolerance) continue;
      sum += (bullet::toGlm(pt.getPositionWorldOnA()) + bullet::toGlm(pt.getPositionWorldOnB())) * 0.5f;
      normal += bullet::toGlm(pt.m_normalWorldOnB);
      ++deep;
    }
    if (deep == 0 && !wasTouching(key)) continue;

    Current c{key, {}};
    c.contact.a = swap ? body1 : body0;
    c.contact.b = swap ? body0 : body1;
    if (deep > 0) {
      c.contact.point = sum / static_cast<float>(deep);
      // Bullet's normal is on body1, pointing at body0.
      const float len = glm::length(normal);
      c.contact.normalOnB = (swap ? -normal : normal) / (len > 0.0f ? len : 1.0f);
    }
    current_.push_back(c);
  }

  std::stable_sort(current_.begin(), current_.end(), [](const Current& x, const Current& y) { return x.key < y.key; });
  current_.erase(
      std::unique(current_.begin(), current_.end(), [](const Current& x, const Current& y) { return x.key == y.key; }),
      current_.end());

  next_.clear();
  for (const Current& c : current_) {
    next_.push_back(c.key);
    if (!wasTouching(c.key)) begun.push_back(c.contact);
  }
  touching_.swap(next_);
}

void ContactTracker::forget(std::uint64_t order) {
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                 [order](const Key& k) { return k.first == order || k.second == order; }),
                  touching_.end());
}

}  // namespace eng
