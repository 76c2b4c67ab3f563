// Works out, after each fixed step, which pairs of bodies have just begun to touch. Touching means
// real penetration in Bullet's contact manifolds, not overlapping bounding boxes; a pair keeps
// touching while its manifold still holds points, so a resting contact does not flicker.
// Internal to the physics module.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

class btDispatcher;

namespace eng {

class PhysicsBody;

struct ContactBegin {
  PhysicsBody* a = nullptr;  // the older body (lower creation order)
  PhysicsBody* b = nullptr;
  glm::vec3 point{0.0f};      // middle of the penetrating points
  glm::vec3 normalOnB{0.0f};  // from b towards a
};

class ContactTracker {
 public:
  // Penetration deeper than this (or any, while already touching) counts as touching.
  static constexpr float kTouchTolerance = 1e-4f;

  // Reads the manifolds the step left; fills `begun` with the new pairs in creation order.
  void update(btDispatcher& dispatcher, std::vector<ContactBegin>& begun);
  // The body left the world: its pairs end, so it begins afresh if it comes back.
  void forget(std::uint64_t order);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Current {
    Key key;
    ContactBegin contact;
  };
  bool wasTouching(const Key& key) const;

  std::vector<Key> touching_;  // sorted
  std::vector<Current> current_;
  std::vector<Key> next_;
};

}  // namespace eng
