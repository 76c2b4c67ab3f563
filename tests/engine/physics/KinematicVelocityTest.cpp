// A kinematic body's velocity is Bullet's, worked out from its last two poses at every step, whether
// it moved or stood still in between (the world keeps the still answer instead of working it out again).
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <glm/vec3.hpp>

#include "PhysicsScene.h"
#include "engine/physics/PhysicsBody.h"

namespace {

using namespace physicstest;
constexpr float kStep = eng::PhysicsWorld::kFixedDeltaTime;

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(float)) == 0; }

TEST(PhysicsKinematic, VelocityIsBulletsOwnThroughMovesAndStillSpells) {
  PhysicsScene w;
  // A turning arm off its pivot, so both velocities are non-zero while it turns.
  eng::SceneObject& pivot = w.scene().createObject("pivot");
  eng::SceneObject& arm = w.box("arm", {{0, 0, 0}, {2.0f, 0.2f, 0.2f}, Kind::Kinematic, false, 0, {}, {1, 0, 0}});
  arm.setParent(&pivot);
  auto stepOnce = [&] {
    const std::uint64_t before = w.physics().stepCount();
    while (w.physics().stepCount() == before) w.step();
  };
  stepOnce();
  const eng::PhysicsBody* body = w.physics().findBody(arm);
  ASSERT_NE(body, nullptr);

  // The same poses handed to a bare Bullet body, which works its velocity out at every step.
  btRigidBody reference(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, nullptr));
  reference.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  reference.setWorldTransform(body->collisionObject()->getWorldTransform());
  reference.setInterpolationWorldTransform(body->collisionObject()->getWorldTransform());

  // Turns and still spells of different lengths: the first still step still sees the last turn.
  const int turning[] = {1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0};
  for (int k = 0; k < static_cast<int>(std::size(turning)); ++k) {
    if (turning[k]) pivot.transform().rotate({0, 0, 1}, 7.0f);
    stepOnce();
    reference.setWorldTransform(body->collisionObject()->getWorldTransform());
    reference.saveKinematicState(kStep);
    const auto* bullet = btRigidBody::upcast(body->collisionObject());
    EXPECT_TRUE(sameBits(bullet->getLinearVelocity(), reference.getLinearVelocity())) << "step " << k;
    EXPECT_TRUE(sameBits(bullet->getAngularVelocity(), reference.getAngularVelocity())) << "step " << k;
    EXPECT_TRUE(sameBits(bullet->getInterpolationLinearVelocity(), reference.getLinearVelocity())) << "step " << k;
    if (turning[k]) {
      EXPECT_GT(bullet->getAngularVelocity().length(), 1.0f) << "step " << k;
    }
  }
}

}  // namespace
