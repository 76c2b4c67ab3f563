/*
 * Builds the fixed objects around the play: a glass of five box colliders, open at the top, then
 * the spit, the table and a floor collider. The table and the floor take their height from the
 * glass, so moving the glass moves them with it. The caller gets back only the transform that the
 * insides are parented to.
 */
#include "game/scene/GlassRig.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"

namespace Tarnwick::Scenes {

namespace {

// Its floor and walls are colliders tagged "Glass", not plain scenery: the insides settle in it.
void GlassWalls(eng::Scene& scene, eng::SceneObject& glass, const SceneLayout& layout) {
  const glm::vec3 inner = layout.glassInner;
  const float t = layout.glassWallThickness;
  struct Wall {
    glm::vec3 centre, size;
  };
  // One bottom and four sides, with no lid. Each collider is centred on the edge of the inner
  // space, so half its thickness stands inside: with an inner width of 1 and a thickness of 0.1,
  // the left wall runs from -0.55 to -0.45.
  for (Wall w : {Wall{{0.0f, -inner.y * 0.5f, 0.0f}, {inner.x, t, inner.z}},
                 Wall{{-inner.x * 0.5f, 0.0f, 0.0f}, {t, inner.y, inner.z}},
                 Wall{{inner.x * 0.5f, 0.0f, 0.0f}, {t, inner.y, inner.z}},
                 Wall{{0.0f, 0.0f, -inner.z * 0.5f}, {inner.x, inner.y, t}},
                 Wall{{0.0f, 0.0f, inner.z * 0.5f}, {inner.x, inner.y, t}}}) {
    auto& wall = scene.createObject("GlassWall", &glass);
    wall.setTag("Glass");
    wall.transform().setLocalPosition(w.centre);
    wall.addBehaviour<eng::BoxCollider>().setSize(w.size);
  }
}

}  // namespace

GlassRig BuildGlassRig(eng::Scene& scene, const SceneLayout& layout, const SceneMeshes& meshes) {
  auto& glass = scene.createObject("Glass");
  glass.transform().setPosition(layout.glass);
  auto& contents = scene.createObject("Contents", &glass).transform();
  GlassWalls(scene, glass, layout);

  Prop(scene, "Spit", nullptr, meshes.cylinder, layout.spit);
  // The table's top is level with the glass's floor.
  const float floorY = layout.glass.y - layout.glassInner.y;
  PropLook table{layout.tableColour, {0.0f, floorY - layout.tableSize.y * 0.5f, layout.tableCentreZ}, layout.tableSize};
  Prop(scene, "Table", nullptr, meshes.box, table);
  auto& floor = scene.createObject("Floor");
  floor.transform().setPosition({0.0f, floorY, 0.0f});
  floor.addBehaviour<eng::BoxCollider>().setSize(layout.floorSize);
  return {contents};
}

}  // namespace Tarnwick::Scenes
