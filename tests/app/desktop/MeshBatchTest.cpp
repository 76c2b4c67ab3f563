// Small meshes drawn in a row go to the driver as one draw, moved into world space beforehand. The
// picture must be the one the separate draws give: every member where its own transform puts it, lit
// by its own normals, in its own colour, in front of or behind the others as the depth test decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/gles3/MeshBatch.h"
#include "engine/scene3d/MeshRenderer.h"
#include "support/OffscreenScene.h"

namespace {

constexpr int kSize = 160;

// `mesh` with unused vertices added until it is too large for a batch: drawn on its own, as before.
eng::Mesh Unbatched(const eng::Mesh& mesh) {
  std::vector<glm::vec3> positions = mesh.positions(), normals = mesh.normals();
  std::vector<glm::vec4> colors = mesh.colors();
  while (positions.size() <= eng::render::MeshBatch::kMostVertices) {
    positions.push_back(positions.front());
    normals.push_back(normals.front());
    if (!colors.empty()) colors.push_back(colors.front());
  }
  return eng::Mesh("unbatched " + mesh.name(), positions, normals, mesh.indices(), colors);
}

// Boxes of one colour a face and smooth little spheres, squashed, turned and overlapping.
std::vector<eng::Mesh> Pieces() {
  std::vector<eng::Mesh> pieces;
  for (int i = 0; i < 4; ++i) {
    const eng::Mesh box = eng::Mesh::box(glm::vec3(0.5f + 0.1f * static_cast<float>(i), 0.4f, 0.6f));
    std::vector<glm::vec4> tints(box.vertexCount());
    for (std::size_t v = 0; v < tints.size(); ++v)
      tints[v] = glm::vec4(0.2f + 0.13f * static_cast<float>(v / 4), 0.7f - 0.1f * static_cast<float>(i), 0.4f, 1.0f);
    pieces.emplace_back("box", box.positions(), box.normals(), box.indices(), tints);
    pieces.push_back(eng::Mesh::uvSphere(0.3f, 6, 4));
  }
  return pieces;
}

class MeshBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { window_ = desktoptest::OpenOffscreenWindowOrSkip({kSize, kSize}, true); }

  // The screen after one frame of `pieces` in a cluster before the camera, each in a material colour.
  static std::vector<unsigned char> Draw(const std::vector<eng::Mesh>& pieces) {
    testsupport::SceneWorld world;
    desktoptest::AddCamera(world, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const float k = static_cast<float>(i);
      auto& piece = world.object("piece" + std::to_string(i), nullptr,
                                 {0.45f * (k - 3.5f), 0.25f * static_cast<float>(i % 3) - 0.25f, 4.0f + 0.1f * k});
      piece.transform().setLocalRotation(glm::quat(glm::vec3(0.3f * k, 0.5f + 0.2f * k, 0.1f)));
      piece.transform().setLocalScale(glm::vec3(1.0f, 1.0f + 0.15f * k, 1.0f));
      auto material = std::make_shared<eng::Material>();
      material->setColor(glm::vec4(1.0f, 0.6f + 0.05f * k, 0.9f - 0.1f * k, 1.0f));
      piece.addBehaviour<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(pieces[i]), material);
    }
    eng::render::Renderer renderer;
    std::vector<unsigned char> screen = desktoptest::DrawAndReadScreen(world, renderer, {kSize, kSize});
    renderer.releaseGpuResources();
    return screen;
  }

  std::unique_ptr<app::GlWindow> window_;
};

TEST_F(MeshBatchTest, DrawsWhatTheSeparateDrawsDraw) {
  const std::vector<eng::Mesh> pieces = Pieces();
  std::vector<eng::Mesh> unbatched;
  for (const eng::Mesh& piece : pieces) unbatched.push_back(Unbatched(piece));
  const std::vector<unsigned char> batched = Draw(pieces), separate = Draw(unbatched);

  int covered = 0, differing = 0, largest = 0;
  for (std::size_t i = 0; i < batched.size(); i += 4) {
    if (separate[i] + separate[i + 1] + separate[i + 2] > 0) ++covered;
    int worst = 0;
    for (std::size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(batched[i + k] - separate[i + k]));
    largest = std::max(largest, worst);
    if (worst > 2) ++differing;
  }
  EXPECT_GT(covered, kSize * kSize / 10) << "the pieces are not in view";
  // Moved into world space on the CPU, a vertex may land a rounding away from where the GPU puts it:
  // a pixel on an edge may fall to the other side, never more.
  EXPECT_LE(differing, kSize / 4) << "largest difference " << largest;
}

}  // namespace
