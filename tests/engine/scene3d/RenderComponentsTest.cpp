/*
 * Checks the components that make objects visible, through their own answers and matrices, with no
 * renderer involved. Each test builds a small scene and adds a mesh renderer, a camera or a sprite
 * renderer to an object. Transforms, tags and active flags are set on the objects, and the
 * components have to follow them at the next question. Lens settings that make no sense must leave
 * the old value in place and log a warning.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "support/CapturedLog.h"
#include "support/SceneWorld.h"

namespace {

using testsupport::SceneWorld;

TEST(MeshRenderer, WorldBoundsFollowTheTransformAndDrawingNeedsEverything) {
  SceneWorld w;
  auto& parent = w.object("Spit", nullptr, {10, 0, 0});
  parent.transform().setLocalScale(glm::vec3(2.0f));
  auto& fruit = w.object("Fruit", &parent, {0, 1, 0});
  fruit.transform().setLocalEulerAngles({0, 90, 0});
  auto& r = fruit.addBehaviour<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(eng::Mesh::box({1, 2, 4})),
                                                  std::make_shared<eng::Material>());
  // The half sizes 0.5, 1 and 2 double to 1, 2 and 4, and the quarter turn swaps those along X and
  // Z. The box so reaches 4 along X, 2 along Y and 1 along Z from its centre.
  const eng::Bounds b = r.worldBounds();
  // Centre (10, 2, 0); turned a quarter about Y the 1 x 4 footprint lies along X, all doubled.
  EXPECT_NEAR(b.min.x, 10 - 4, 1e-4f);
  EXPECT_NEAR(b.max.x, 10 + 4, 1e-4f);
  EXPECT_NEAR(b.min.y, 2 - 2, 1e-4f);
  EXPECT_NEAR(b.max.z, 1, 1e-4f);

  EXPECT_TRUE(r.shouldDraw());
  r.setVisible(false);
  EXPECT_FALSE(r.shouldDraw());
  r.setVisible(true);
  fruit.setActive(false);
  EXPECT_FALSE(r.shouldDraw());
  fruit.setActive(true);
  r.setMesh(nullptr);
  EXPECT_FALSE(r.shouldDraw());
  EXPECT_TRUE(r.worldBounds().empty);
}

TEST(Camera, LooksDownItsForwardWithRightOnTheRight) {
  SceneWorld w;
  auto& obj = w.object("Main Camera", nullptr, {0, 5, -10});
  obj.transform().setLocalEulerAngles({0, 90, 0});  // looking along +X; its right is -Z
  auto& camera = obj.addBehaviour<eng::Camera>();
  const glm::mat4 view = camera.viewMatrix();
  const glm::vec4 ahead = view * glm::vec4(obj.transform().position() + obj.transform().forward() * 3.0f, 1);
  EXPECT_NEAR(ahead.z, -3.0f, 1e-4f) << "in front is down -Z for GL";
  const glm::vec4 right = view * glm::vec4(obj.transform().position() + obj.transform().right(), 1);
  EXPECT_NEAR(right.x, 1.0f, 1e-4f);
  EXPECT_NEAR(right.z, 0.0f, 1e-4f);

  // A point on the camera's axis lands in the middle of the picture, and its distance of 3 lies
  // between the clip planes, so its depth falls within GL's range of -1 to 1.
  const glm::vec4 clip = camera.projectionMatrix(0.5f) * ahead;
  EXPECT_LT(std::abs(clip.x / clip.w), 1e-4f);
  EXPECT_GT(clip.z / clip.w, -1.0f);
  EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST(Camera, RefusesBadLensSettings) {
  testsupport::CapturedLog log(spdlog::level::warn);
  SceneWorld w;
  auto& camera = w.object("c").addBehaviour<eng::Camera>();
  camera.setFieldOfView(0.0f);
  camera.setClipPlanes(5.0f, 1.0f);
  // These are the defaults. A near plane beyond the far one is refused as a pair, so neither value
  // changes.
  EXPECT_EQ(camera.fieldOfView(), 60.0f);
  EXPECT_EQ(camera.nearClip(), 0.3f);
  EXPECT_EQ(camera.farClip(), 1000.0f);
  EXPECT_TRUE(log.saw("field of view"));
  EXPECT_TRUE(log.saw("clip planes"));
}

TEST(Camera, AFramingAspectKeepsTheWidthOnNarrowerScreens) {
  SceneWorld w;
  auto& camera = w.object("c").addBehaviour<eng::Camera>();
  camera.setFramingAspect(0.5f);
  // A point at the right edge of a 0.5-wide picture stays at the edge of a narrower one.
  const float edgeX = std::tan(glm::radians(30.0f)) * 0.5f * 10.0f;
  // Half the default 60 degree field of view is 30 degrees. At distance 10 the picture is 5.77
  // high from its middle, and 2.89 wide at aspect 0.5.
  const glm::vec4 edge(edgeX, 0.0f, -10.0f, 1.0f);
  // To keep 2.89 at the edge with aspect 0.25, the half height has to grow from 5.77 to 11.55, so
  // the vertical angle opens up.
  for (float aspect : {0.5f, 0.25f}) {
    const glm::vec4 clip = camera.projectionMatrix(aspect) * edge;
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f) << aspect;
  }
  // Wider screens keep the vertical field of view: the top edge stays where it was.
  const glm::vec4 top(0.0f, std::tan(glm::radians(30.0f)) * 10.0f, -10.0f, 1.0f);
  // At 0.5, the framing aspect itself, the width and the height rule meet and both edges hold.
  for (float aspect : {0.5f, 1.0f, 2.0f}) {
    const glm::vec4 clip = camera.projectionMatrix(aspect) * top;
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f) << aspect;
  }
  testsupport::CapturedLog log(spdlog::level::warn);
  camera.setFramingAspect(-1.0f);
  EXPECT_EQ(camera.framingAspect(), 0.5f);
  EXPECT_TRUE(log.saw("framing aspect"));
}

TEST(Camera, MainIsTheTaggedOneElseTheFirstEnabled) {
  SceneWorld w;
  EXPECT_EQ(eng::Camera::findMain(w.scene()), nullptr);
  auto& overlay = w.object("Overlay");
  auto& first = overlay.addBehaviour<eng::Camera>();
  EXPECT_EQ(eng::Camera::findMain(w.scene()), &first);
  auto& holder = w.object("Rig");
  // Placed under another object, so the search by tag has to reach below the top level.
  auto& mainObj = w.object("Main Camera", &holder);
  mainObj.setTag("MainCamera");
  auto& main = mainObj.addBehaviour<eng::Camera>();
  EXPECT_EQ(eng::Camera::findMain(w.scene()), &main);
  main.setEnabled(false);
  EXPECT_EQ(eng::Camera::findMain(w.scene()), &first);
  // Switched off with its object, and back; gone for good once destroyed.
  overlay.setActive(false);
  // The tagged camera is disabled and the other one's object inactive, so no camera is left to
  // fall back on.
  EXPECT_EQ(eng::Camera::findMain(w.scene()), nullptr);
  main.setEnabled(true);
  EXPECT_EQ(eng::Camera::findMain(w.scene()), &main);
  overlay.setActive(true);
  EXPECT_EQ(eng::Camera::findMain(w.scene()), &main);
  // Destroyed at once, so the next line already has to find the fallback.
  w.scene().destroyImmediate(mainObj);
  EXPECT_EQ(eng::Camera::findMain(w.scene()), &first);
}

TEST(SpriteRenderer, DrawsOnlyANamedVisibleSprite) {
  SceneWorld w;
  auto& s = w.object("Bubble").addBehaviour<eng::SpriteRenderer>();
  // Without a sprite name there is nothing to draw, even though the renderer is visible.
  EXPECT_FALSE(s.shouldDraw());
  s.setSprite("bubble");
  EXPECT_TRUE(s.shouldDraw());
  s.setVisible(false);
  EXPECT_FALSE(s.shouldDraw());
}

}  // namespace
