// What a frame would draw, read from the render list with no GPU: the order of meshes and steps, what
// is left out, the billboards and the interface's screen.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/NullRenderOutput.h"
#include "engine/scene3d/RenderList.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "support/CapturedLog.h"
#include "support/SceneWorld.h"

namespace {

using eng::RenderStep;
using testsupport::SceneWorld;

constexpr glm::ivec2 kScreen{540, 960};

// One mesh, built on the first call and shared by the tests. It is const, so no test can change it
// for another.
std::shared_ptr<const eng::Mesh> Box() {
  static const auto box = std::make_shared<const eng::Mesh>(eng::Mesh::box({1, 1, 1}));
  return box;
}

// A new material for each call, so changing one mesh's material leaves the others as they were.
std::shared_ptr<eng::Material> Colour(glm::vec4 colour) {
  auto material = std::make_shared<eng::Material>();
  material->setColor(colour);
  return material;
}

// An interface that writes one batch per call and remembers the screen it was given.
struct FakeInterface : eng::ui::DrawListSource {
  glm::vec2 screen{0.0f};
  glm::vec4 safeArea{0.0f};
  int calls = 0;
  bool fail = false;
  void buildDrawList(glm::vec2 screenSize, glm::vec4 safe, eng::ui::DrawList& out) override {
    ++calls;
    screen = screenSize;
    safeArea = safe;
    // Added before the throw, so a failing layout leaves a half-filled list behind for the builder
    // to throw away.
    out.batches.emplace_back();
    if (fail) throw std::runtime_error("a panel without a font");
  }
};

// A camera at the origin looking down +Z, so an object's Z is its distance.
struct Stage : SceneWorld {
  // The scene world is the base class and so is complete before this reference is bound to a
  // camera made in it.
  eng::Camera& camera;
  Stage() : camera(object("Main Camera").addBehaviour<eng::Camera>()) {
    camera.object().setTag("MainCamera");
    camera.setClearColor({0.2f, 0.4f, 0.6f, 1.0f});
  }
  // z is local to the parent: under a parent at 4, a mesh given 1 stands at 5.
  eng::MeshRenderer& mesh(const char* name, float z, glm::vec4 colour = glm::vec4(1.0f),
                          eng::SceneObject* parent = nullptr) {
    return object(name, parent, {0, 0, z}).addBehaviour<eng::MeshRenderer>(Box(), Colour(colour));
  }
  // The alpha is 0, which would leave out an ordinary mesh. Only the fill property makes this one
  // a liquid that is drawn.
  eng::MeshRenderer& liquid(float z, float fillAmount) {
    auto& r = mesh("Juice", z, {1, 0.5f, 0, 0});
    r.material()->setFloat("_FillAmount", fillAmount);
    return r;
  }
  eng::RenderList build(eng::RenderSettings settings = {}) {
    eng::RenderList list;
    list.build(scene(), kScreen, settings);
    return list;
  }
};

using Renderers = std::vector<const eng::MeshRenderer*>;

Renderers Order(const std::vector<eng::MeshDraw>& draws) {
  Renderers out;
  for (const auto& d : draws) out.push_back(d.renderer);
  return out;
}

TEST(RenderList, SolidsComeNearestFirstAndSeeThroughFarthestFirst) {
  Stage s;
  // Added in neither drawing order, so a list that kept the order of the scene would fail.
  auto& far = s.mesh("far", 9);
  auto& near = s.mesh("near", 2);
  auto& middle = s.mesh("middle", 5);
  auto& glassNear = s.mesh("glass near", 3, {1, 1, 1, 0.5f});
  auto& glassFar = s.mesh("glass far", 7, {1, 1, 1, 0.5f});
  const eng::RenderList list = s.build();
  EXPECT_EQ(Order(list.solids()), (Renderers{&near, &middle, &far}));
  EXPECT_EQ(Order(list.seeThrough()), (Renderers{&glassFar, &glassNear}));
  EXPECT_FLOAT_EQ(list.solids()[0].depth, 2.0f);
  // glm stores matrices by column, and the fourth column of the world matrix is the position.
  EXPECT_EQ(list.solids()[2].world[3], glm::vec4(0, 0, 9, 1));
  EXPECT_EQ(list.seeThrough()[0].color, glm::vec4(1, 1, 1, 0.5f));
}

// A deep wall whose centre is nearer than a small box standing before its far side still goes after the
// box, so the box's pixels are not shaded twice; see-through meshes keep to their centres.
TEST(RenderList, SolidsGoByTheirFarSide) {
  Stage s;
  auto& wall = s.mesh("wall", 12);
  wall.transform().setLocalScale({20, 20, 10});  // from 7 to 17 in front of the camera
  auto& box = s.mesh("box", 14);                 // its far side at 14.5
  auto& turned = s.mesh("turned", 15);
  turned.transform().setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  auto& glassWide = s.mesh("glass wide", 4, {1, 1, 1, 0.5f});
  // Reaches from -11 to 19. By its far side it would be drawn before the other glass; by its
  // centre, 4 against 6, it comes after it.
  glassWide.transform().setLocalScale({1, 1, 30});
  auto& glassFar = s.mesh("glass far", 6, {1, 1, 1, 0.5f});
  const eng::RenderList list = s.build();
  // The far sides lie at 14.5, 15.71 and 17. Sorted by centre the wall, at 12, would come first.
  EXPECT_EQ(Order(list.solids()), (Renderers{&box, &turned, &wall}));
  EXPECT_FLOAT_EQ(list.solids()[0].farDepth, 14.5f);
  EXPECT_NEAR(list.solids()[1].farDepth, 15.0f + std::sqrt(0.5f), 1e-4f) << "a turned box reaches its corner";
  EXPECT_FLOAT_EQ(list.solids()[2].farDepth, 17.0f);
  EXPECT_FLOAT_EQ(list.solids()[2].depth, 12.0f);
  EXPECT_EQ(Order(list.seeThrough()), (Renderers{&glassFar, &glassWide}));
}

TEST(RenderList, WhatCannotBeSeenIsLeftOut) {
  Stage s;
  auto& shown = s.mesh("shown", 4);
  s.mesh("inactive", 4).object().setActive(false);
  auto& parent = s.object("hidden parent", nullptr, {0, 0, 4});
  s.mesh("child of an inactive parent", 1, glm::vec4(1.0f), &parent);
  // Only the parent is switched off; the child's own flag is untouched, so the list has to take
  // the parents into account.
  parent.setActive(false);
  s.mesh("hidden", 4).setVisible(false);
  s.mesh("disabled", 4).setEnabled(false);
  // An alpha of 0 leaves the mesh out altogether; it does not join the see-through ones.
  s.mesh("fully clear", 4, {1, 1, 1, 0});
  s.mesh("no triangles", 4).setMesh(std::make_shared<const eng::Mesh>());
  s.mesh("no mesh", 4).setMesh(nullptr);
  // Farther away than the shown box at 4, which fixes its place as the second solid.
  s.mesh("no material", 6).setMaterial(nullptr);
  const eng::RenderList list = s.build();
  ASSERT_EQ(list.solids().size(), 2u);
  EXPECT_EQ(list.solids()[0].renderer, &shown);
  EXPECT_EQ(list.solids()[1].color, glm::vec4(1.0f)) << "no material draws white";
  EXPECT_TRUE(list.seeThrough().empty());
  EXPECT_TRUE(list.liquids().empty());
}

TEST(RenderList, TheBackdropFollowsTheSolidSceneAndTheInterfaceComesLast) {
  Stage s;
  FakeInterface ui;
  s.runtime.provide<eng::ui::DrawListSource>(&ui);
  // Added in the reverse of the drawing order, so the steps cannot follow from the order of the
  // scene.
  s.object("ring", nullptr, {0, 0, 3}).addBehaviour<eng::SpriteRenderer>("ring");
  s.mesh("glass", 3, {1, 1, 1, 0.5f});
  s.liquid(3, 0.0f);
  s.mesh("solid", 3);
  eng::RenderList list = s.build({.backdropSpread = 0.25f});
  // The backdrop comes before all that blends, since a see-through mesh or a billboard mixes with
  // the colour already behind it.
  EXPECT_EQ(list.steps(),
            (std::vector<RenderStep>{RenderStep::Solids, RenderStep::Liquids, RenderStep::Backdrop,
                                     RenderStep::SeeThrough, RenderStep::Billboards, RenderStep::Interface}));
  EXPECT_EQ(list.backdrop().color, s.camera.clearColor());
  EXPECT_FLOAT_EQ(list.backdrop().spread, 0.25f);
  EXPECT_EQ(list.clearColor(), s.camera.clearColor());

  list.build(s.scene(), kScreen, {.backdropSpread = 0.0f});
  EXPECT_FALSE(list.has(RenderStep::Backdrop)) << "a flat backdrop is the clear colour already";

  // Only the backdrop and the interface: an empty scene still gets its gradient.
  Stage empty;
  empty.runtime.provide<eng::ui::DrawListSource>(&ui);
  // Built with the default settings, whose spread is therefore not zero.
  EXPECT_EQ(empty.build().steps(), (std::vector<RenderStep>{RenderStep::Backdrop, RenderStep::Interface}));
}

// The backdrop is left out when one opaque box covers the whole screen, which no pixel of it could then
// reach; anything short of that keeps it.
TEST(RenderList, TheBackdropIsLeftOutBehindABoxThatFillsTheScreen) {
  struct Case {
    const char* what;
    glm::vec3 position, scale;
    float alpha;
    bool box;
    bool backdrop;
  };
  // With the default 60 degree view, the screen at distance 10 reaches 5.77 up and 3.25 sideways,
  // far inside a wall that reaches 50. Lowered by 46, the wall ends at 4 and leaves a strip open
  // at the top. The wall at 2000 is wide enough but lies beyond the far plane at 1000, and the
  // last but one runs from -2 to 2, across the near plane at 0.3.
  const Case cases[] = {
      {"a wall across the view", {0, 0, 10}, {100, 100, 1}, 1.0f, true, false},
      {"a wall turned and off centre, still across the view", {3, -2, 10}, {100, 100, 1}, 1.0f, true, false},
      {"a wall that leaves the top of the screen", {0, -46, 10}, {100, 100, 1}, 1.0f, true, true},
      {"a small box", {0, 0, 10}, {1, 1, 1}, 1.0f, true, true},
      {"a see-through wall", {0, 0, 10}, {100, 100, 1}, 0.5f, true, true},
      {"a wall beyond the far plane", {0, 0, 2000}, {1e5f, 1e5f, 1}, 1.0f, true, true},
      {"a wall through the near plane", {0, 0, 0}, {100, 100, 4}, 1.0f, true, true},
      {"a wall that is not a box", {0, 0, 10}, {100, 100, 1}, 1.0f, false, true},
  };
  for (const Case& c : cases) {
    Stage s;
    auto& wall = s.mesh(c.what, c.position.z, {1, 1, 1, c.alpha});
    wall.transform().setLocalPosition(c.position);
    wall.transform().setLocalScale(c.scale);
    // Being off centre along X also selects the turn, which keeps the wall's face towards the
    // camera.
    if (c.position.x != 0.0f)
      wall.transform().setLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
    // The sphere, stretched the same way, has about the same bounds as the box, so a test of the
    // bounds alone would wrongly drop the backdrop.
    if (!c.box) wall.setMesh(std::make_shared<const eng::Mesh>(eng::Mesh::uvSphere(0.5f)));
    EXPECT_EQ(s.build({.backdropSpread = 0.25f}).has(RenderStep::Backdrop), c.backdrop) << c.what;
  }
}

TEST(RenderList, WithoutACameraOnlyTheInterfaceIsDrawn) {
  // A plain world, because Stage would bring its own camera.
  SceneWorld w;
  FakeInterface ui;
  w.runtime.provide<eng::ui::DrawListSource>(&ui);
  w.object("box").addBehaviour<eng::MeshRenderer>(Box(), Colour(glm::vec4(1.0f)));
  eng::RenderList list;
  list.build(w.scene(), kScreen);
  EXPECT_EQ(list.camera(), nullptr);
  EXPECT_EQ(list.steps(), std::vector<RenderStep>{RenderStep::Interface});
  EXPECT_TRUE(list.solids().empty());
  // With no camera to ask, the clear colour is a fixed constant.
  EXPECT_EQ(list.clearColor(), eng::RenderList::kNoCameraClear);
}

TEST(RenderList, TheTaggedCameraWinsAndSetsTheView) {
  Stage s;
  auto& side = s.object("Side Camera", nullptr, {10, 0, 0}).addBehaviour<eng::Camera>();
  side.setClearColor({1, 0, 0, 1});
  s.camera.object().transform().setLocalPosition({0, 0, -1});
  s.mesh("box", 4);
  const eng::RenderList list = s.build();
  EXPECT_EQ(list.camera(), &s.camera);
  // The side camera stands at z 0 and would measure 4, so the 5 also shows which camera set the
  // view.
  EXPECT_FLOAT_EQ(list.solids()[0].depth, 5.0f) << "measured from the camera, not the origin";
  EXPECT_EQ(list.view().position, glm::vec3(0, 0, -1));
  EXPECT_EQ(list.view().viewProjection, list.view().projection * list.view().view);
}

TEST(RenderList, ALiquidIsDrawnByItsFillWhateverItsAlpha) {
  Stage s;
  auto& juice = s.liquid(4, -0.375f);  // halfway from 4 (empty) to -4.75 (full)
  juice.material()->setColor("_Tint", {1, 0, 0, 1});
  const eng::RenderList list = s.build();
  ASSERT_EQ(list.liquids().size(), 1u);
  // A liquid goes into its own list only and is not drawn a second time as a mesh.
  EXPECT_TRUE(list.solids().empty());
  const eng::LiquidDraw& d = list.liquids()[0];
  EXPECT_EQ(d.renderer, &juice);
  // The way from 4 down to -4.75 is 8.75 long, and -0.375 lies 4.375 along it, which is half.
  EXPECT_NEAR(d.look.fill, 0.5f, 1e-5f);
  EXPECT_EQ(d.look.tint, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(d.look.tint2, d.look.tint) << "a missing second tint is the first";
  EXPECT_NEAR(d.worldBounds.center().z, 4.0f, 1e-5f);
}

TEST(LiquidLook, FillRunsFromEmptyToFullWithinBounds) {
  struct Case {
    float fillAmount;
    float fill;
  };
  // The last two lie outside the range: 10 works out at -0.69 and -20 at 2.74, and they are held
  // to 0 and 1.
  for (const Case c : {Case{4.0f, 0.0f}, Case{-4.75f, 1.0f}, Case{10.0f, 0.0f}, Case{-20.0f, 1.0f}}) {
    eng::Material m;
    m.setFloat("_FillAmount", c.fillAmount);
    EXPECT_TRUE(eng::LiquidLook::isLiquid(m));
    EXPECT_NEAR(eng::LiquidLook::fromMaterial(m).fill, c.fill, 1e-5f) << c.fillAmount;
  }
  // Having the property is what makes a liquid, not its value: a fill amount of 0 counts as one in
  // the tests above.
  EXPECT_FALSE(eng::LiquidLook::isLiquid(eng::Material{}));
}

TEST(RenderList, SpritesComeBeforeParticlesWhateverTheSceneOrder) {
  Stage s;
  eng::ParticleSettings settings;
  // Nothing is emitted by itself, so the count comes from emit alone. With no radius and constant
  // size and colour, each particle can be compared exactly.
  settings.playOnAwake = false;
  settings.shape.radius = 0.0f;
  settings.startSize = eng::ParticleValue::constant(0.2f);
  settings.startColor = eng::ParticleColor::constant({1, 0.5f, 0, 1});
  auto& sparks = s.object("sparks", nullptr, {3, 1, 0}).addBehaviour<eng::ParticleSystem>(settings);
  sparks.emit(2);
  sparks.setEnabled(false);  // what is flying stays in sight
  auto& putAway = s.object("put away", nullptr, {3, 1, 0}).addBehaviour<eng::ParticleSystem>(settings);
  putAway.emit(2);
  putAway.object().setActive(false);  // but not on an object that is out of the scene

  // Added after the particles, yet it has to come first among the billboards.
  auto& marker = s.object("marker", nullptr, {0, 2, 5});
  marker.transform().setLocalScale({-2, 3, 1});
  marker.addBehaviour<eng::SpriteRenderer>("ring", glm::vec2(0.5f, 0.5f)).setColor({0, 1, 0, 1});
  s.object("clear marker").addBehaviour<eng::SpriteRenderer>("ring").setColor({1, 1, 1, 0});
  s.object("nameless marker").addBehaviour<eng::SpriteRenderer>("");

  const eng::RenderList list = s.build();
  // The marker and the two sparks. The system put away, the clear marker and the nameless one add
  // nothing.
  ASSERT_EQ(list.billboards().size(), 3u);
  const eng::Billboard& ring = list.billboards()[0];
  EXPECT_EQ(ring.shape, eng::BillboardShape::Ring);
  EXPECT_EQ(ring.center, glm::vec3(0, 2, 5));
  // Half a unit each way times 2 and 3; the minus sign of the mirrored X must not give a negative
  // width.
  EXPECT_EQ(ring.size, glm::vec2(1.0f, 1.5f)) << "scaled by the size of the scale, mirrored or not";
  for (int i : {1, 2}) {
    const eng::Billboard& dot = list.billboards()[i];
    EXPECT_EQ(dot.shape, eng::BillboardShape::Dot);
    EXPECT_EQ(dot.center, glm::vec3(3, 1, 0)) << "local particles move with their object";
    EXPECT_EQ(dot.size, glm::vec2(0.2f));
  }

  sparks.clear();
  // Only the marker is left once the particles are gone.
  EXPECT_EQ(s.build().billboards().size(), 1u);
}

TEST(RenderList, TheInterfaceIsLaidOutForTheScreenInsideTheSafeArea) {
  Stage s;
  FakeInterface ui;
  s.runtime.provide<eng::ui::DrawListSource>(&ui);
  // Top, bottom, left, right.
  const eng::RenderList list = s.build({.safeAreaInsets = {100, 50, 10, 20}});
  EXPECT_EQ(ui.screen, glm::vec2(540, 960));
  // Left edge, bottom edge, width and height, with Y counted from the bottom: 540 - 10 - 20 is 510
  // and 960 - 100 - 50 is 810.
  EXPECT_EQ(ui.safeArea, glm::vec4(10, 50, 510, 810));
  EXPECT_EQ(list.safeArea(), ui.safeArea);
  EXPECT_EQ(list.interface().batches.size(), 1u);

  // Insets taller than the screen are cut down to it, the top first.
  s.build({.safeAreaInsets = {2000, 2000, 0, 0}});
  // The top inset is cut to 960 and uses up the whole height, so nothing is left for the bottom
  // one: the area starts at 0 with height 0 and keeps its full width.
  EXPECT_EQ(ui.safeArea, glm::vec4(0, 0, 540, 0));
}

TEST(RenderList, AnInterfaceThatFailsIsLeftOutAndTheSceneStillDrawn) {
  testsupport::CapturedLog log;
  Stage s;
  FakeInterface ui;
  ui.fail = true;
  s.runtime.provide<eng::ui::DrawListSource>(&ui);
  s.mesh("box", 3);
  const eng::RenderList list = s.build();
  // The exception stays inside build, which logs it and drops the interface step but keeps the
  // scene it has gathered.
  EXPECT_FALSE(list.has(RenderStep::Interface));
  EXPECT_TRUE(list.interface().batches.empty()) << "half a layout is not drawn";
  EXPECT_TRUE(list.has(RenderStep::Solids));
  EXPECT_TRUE(log.saw("could not be laid out"));
}

TEST(RenderList, AScreenWithNoPixelsGathersNothing) {
  Stage s;
  FakeInterface ui;
  s.runtime.provide<eng::ui::DrawListSource>(&ui);
  s.mesh("box", 3);
  eng::RenderList list = s.build();
  // One side of zero is enough. The same list is used again, so what the first build gathered must
  // be cleared before build gives up.
  list.build(s.scene(), {0, 960});
  EXPECT_TRUE(list.steps().empty());
  EXPECT_TRUE(list.solids().empty()) << "nothing kept from the last frame";
  EXPECT_EQ(ui.calls, 1) << "no layout for a screen that is not there";
}

TEST(NullRenderOutput, CountsFramesAndWhatTheyWouldHaveDrawn) {
  Stage s;
  FakeInterface ui;
  s.runtime.provide<eng::ui::DrawListSource>(&ui);
  s.mesh("box", 3);
  s.mesh("glass", 4, {1, 1, 1, 0.5f});
  s.liquid(5, 0.0f);
  s.object("ring", nullptr, {0, 0, 3}).addBehaviour<eng::SpriteRenderer>("ring");
  eng::NullRenderOutput output;
  // Drawn through the base class, the way code that does not know which output it has would do it.
  eng::RenderOutput& renderer = output;
  eng::RenderList list;
  for (int frame = 0; frame < 3; ++frame) {
    list.build(s.scene(), kScreen);
    renderer.draw(list);
  }
  EXPECT_EQ(output.frames(), 3u);
  // The solid, the glass and the liquid, each one the shared box. These figures are for the last
  // frame alone; only the frame count adds up over the three.
  EXPECT_EQ(output.lastFrame().meshDraws, 3u);
  EXPECT_EQ(output.lastFrame().triangles, 3 * Box()->triangleCount());
  EXPECT_EQ(output.lastFrame().billboards, 1u);
  EXPECT_EQ(output.lastFrame().uiBatches, 1u);
}

}  // namespace
