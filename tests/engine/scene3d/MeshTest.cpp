#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/scene3d/Mesh.h"
#include "support/CapturedLog.h"

namespace {

using eng::Mesh;
using eng::SphereRange;

// Every triangle winds the way its vertices' normals face, every normal is a unit vector and
// every index is in range: what a renderer with back-face culling relies on.
void expectWellFormed(const Mesh& m, const std::string& what) {
  ASSERT_EQ(m.normals().size(), m.vertexCount()) << what;
  ASSERT_EQ(m.indices().size() % 3, 0u) << what;
  for (const auto& n : m.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
  for (std::size_t t = 0; t < m.indices().size(); t += 3) {
    const auto a = m.indices()[t], b = m.indices()[t + 1], c = m.indices()[t + 2];
    ASSERT_LT(std::max({a, b, c}), m.vertexCount()) << what;
    const glm::vec3 face = glm::cross(m.positions()[b] - m.positions()[a], m.positions()[c] - m.positions()[a]);
    ASSERT_GT(glm::length(face), 1e-8f) << what << ": triangle " << t / 3 << " has no area";
    const glm::vec3 normalSum = m.normals()[a] + m.normals()[b] + m.normals()[c];
    ASSERT_GT(glm::dot(face, normalSum), 0.0f) << what << ": triangle " << t / 3 << " winds against its normals";
  }
}

void expectBounds(const Mesh& m, glm::vec3 min, glm::vec3 max, const std::string& what) {
  ASSERT_FALSE(m.bounds().empty) << what;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(m.bounds().min[i], min[i], 1e-4f) << what << " min axis " << i;
    EXPECT_NEAR(m.bounds().max[i], max[i], 1e-4f) << what << " max axis " << i;
  }
}

TEST(Mesh, PrimitivesHaveTheExpectedCountsBoundsAndWinding) {
  struct Case {
    std::string name;
    Mesh mesh;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 min, max;
  };
  const std::vector<Case> cases = {
      {"box", Mesh::box({2, 4, 6}), 24, 12, {-1, -2, -3}, {1, 2, 3}},
      // 8 round, 4 pole to pole: 9 x 5 vertices; the pole rows lose one triangle per quad.
      {"sphere", Mesh::uvSphere(2.0f, 8, 4), 45, 8 * 4 * 2 - 2 * 8, {-2, -2, -2}, {2, 2, 2}},
      // Round in 8 steps, so the rim reaches the radius on both axes; the seam is doubled.
      {"cylinder",
       Mesh::cylinder(0.5f, 3.0f, 8),
       2 * 9 + 2 * 10,
       2 * 8 + 2 * 8,
       {-0.5f, -1.5f, -0.5f},
       {0.5f, 1.5f, 0.5f}},
      {"open cylinder", Mesh::cylinder(0.5f, 3.0f, 8, false), 18, 16, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
      {"cone", Mesh::cone(1.0f, 2.0f, 4), 5 + 4 + 6, 4 + 4, {-1, -1, -1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.mesh.vertexCount(), c.vertices) << c.name;
    EXPECT_EQ(c.mesh.triangleCount(), c.triangles) << c.name;
    expectBounds(c.mesh, c.min, c.max, c.name);
    expectWellFormed(c.mesh, c.name);
  }
}

TEST(Mesh, SpherePatchesCoverTheirRangeAtTheWholeSpheresDensity) {
  // The top half, one quarter round: 24 round and 16 pole to pole over the sphere give 6 x 8 here.
  const Mesh patch = Mesh::uvSphere(1.0f, 24, 16, SphereRange{0.0f, 90.0f, 0.0f, 90.0f});
  EXPECT_EQ(patch.vertexCount(), 7u * 9u);
  EXPECT_EQ(patch.triangleCount(), 6u * 8u * 2u - 6u);  // only the top row meets a pole
  // Longitude 0 is +X, 90 is -Z; latitude 0 to 90 is the upper half.
  expectBounds(patch, {0, 0, -1}, {1, 1, 0}, "quarter dome");
  expectWellFormed(patch, "quarter dome");

  // A band round the middle, away from both poles: every quad is two triangles.
  const Mesh band = Mesh::uvSphere(1.0f, 8, 8, SphereRange{-45.0f, 45.0f, 0.0f, 360.0f});
  EXPECT_EQ(band.triangleCount(), 8u * 4u * 2u);
  expectWellFormed(band, "band");

  // A thin sliver still gets one segment each way.
  const Mesh sliver = Mesh::uvSphere(1.0f, 8, 4, SphereRange{10.0f, 12.0f, 5.0f, 6.0f});
  EXPECT_EQ(sliver.vertexCount(), 4u);
  EXPECT_EQ(sliver.triangleCount(), 2u);
}

TEST(Mesh, PatchesOfOneSphereMeetVertexForVertex) {
  const Mesh whole = Mesh::uvSphere(1.0f, 12, 6);
  for (float from = 0.0f; from < 360.0f; from += 90.0f) {
    const Mesh piece = Mesh::uvSphere(1.0f, 12, 6, SphereRange{-90.0f, 90.0f, from, from + 90.0f});
    for (const auto& p : piece.positions()) {
      bool found = false;
      for (const auto& q : whole.positions()) found = found || glm::length(p - q) < 1e-5f;
      ASSERT_TRUE(found) << "piece from " << from << " has a vertex the whole sphere lacks";
    }
  }
}

TEST(Mesh, DamagedDataIsRepairedWithALoggedError) {
  testsupport::CapturedLog log(spdlog::level::warn);
  const Mesh m("damaged", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}}, {0, 1, 2, 0, 1, 7, 2}, {{1, 0, 0, 1}});
  EXPECT_EQ(m.triangleCount(), 1u) << "the triangle pointing past the vertices and the stray index dropped";
  EXPECT_EQ(m.normals().size(), 3u);
  EXPECT_NEAR(m.normals()[0].z, 1.0f, 1e-5f) << "recomputed from the triangle";
  EXPECT_FALSE(m.hasColors());
  EXPECT_TRUE(log.saw("mesh 'damaged'"));

  const Mesh empty = Mesh::uvSphere(1.0f, 8, 4, SphereRange{10.0f, 10.0f, 0.0f, 90.0f});
  EXPECT_EQ(empty.vertexCount(), 0u);
  EXPECT_TRUE(empty.bounds().empty);
}

TEST(Mesh, SetColorTintsEveryVertex) {
  Mesh m = Mesh::box();
  m.setColor({1, 0.5f, 0, 1});
  ASSERT_EQ(m.colors().size(), m.vertexCount());
  EXPECT_EQ(m.colors().back(), glm::vec4(1, 0.5f, 0, 1));
}

}  // namespace
