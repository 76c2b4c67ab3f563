// A mesh of flat faces, each of one colour, is lit by a program of its own that hands the face's light on
// without interpolating it. It must look as the program for curved surfaces draws it, and a flat mesh
// whose colours change across a face must keep its gradients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene3d/MeshRenderer.h"
#include "support/OffscreenScene.h"

namespace {

constexpr int kSize = 128;

// The box's own colours: one a face, or one a corner (a gradient over every face).
enum class Colours { PerFace, PerCorner };

// A box seen on three faces. With `curved`, one corner of every face has its normal turned by a thousandth:
// the faces are no longer flat, so the box goes to the curved surfaces' program, and looks the same.
eng::Mesh Box(Colours colours, bool curved) {
  const eng::Mesh box = eng::Mesh::box(glm::vec3(1.6f));
  std::vector<glm::vec3> normals = box.normals();
  std::vector<glm::vec4> tints(box.vertexCount());
  for (std::size_t i = 0; i < tints.size(); ++i) {
    const std::size_t k = colours == Colours::PerFace ? i / 4 : i;  // a box's faces have four corners each
    tints[i] = glm::vec4(0.3f + 0.1f * static_cast<float>(k % 7), 0.25f + 0.05f * static_cast<float>(k % 11),
                         0.2f + 0.12f * static_cast<float>(k % 5), 1.0f);
    if (curved && i % 4 == 0) normals[i] = glm::normalize(normals[i] + glm::vec3(0.001f, 0.0f, 0.001f));
  }
  return eng::Mesh("box", box.positions(), normals, box.indices(), tints);
}

class FlatFaces : public ::testing::Test {
 protected:
  void SetUp() override { window_ = desktoptest::OpenOffscreenWindowOrSkip({kSize, kSize}, true); }

  // The screen after one frame of `mesh`, turned to show three faces at different angles to the light.
  static std::vector<unsigned char> Draw(eng::Mesh mesh) {
    testsupport::SceneWorld world;
    desktoptest::AddCamera(world, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    auto& box = world.object("box", nullptr, {0.0f, 0.0f, 4.0f});
    box.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(25.0f, 35.0f, 0.0f))));
    box.addBehaviour<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(std::move(mesh)),
                                        std::make_shared<eng::Material>());
    eng::render::Renderer renderer;
    std::vector<unsigned char> screen = desktoptest::DrawAndReadScreen(world, renderer, {kSize, kSize});
    renderer.releaseGpuResources();
    return screen;
  }

  std::unique_ptr<app::GlWindow> window_;
};

// The largest difference of any channel between two screens, and how many pixels the box covers.
struct Comparison {
  int largest = 0;
  int boxPixels = 0;
};

Comparison Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  Comparison c;
  for (std::size_t i = 0; i < a.size(); i += 4) {
    if (a[i] + a[i + 1] + a[i + 2] > 0) ++c.boxPixels;
    for (std::size_t k = 0; k < 3; ++k) c.largest = std::max(c.largest, std::abs(a[i + k] - b[i + k]));
  }
  return c;
}

TEST_F(FlatFaces, LookAsTheCurvedSurfacesProgramDrawsThem) {
  for (const Colours colours : {Colours::PerFace, Colours::PerCorner}) {
    SCOPED_TRACE(colours == Colours::PerFace ? "one colour a face" : "one colour a corner");
    const Comparison c = Compare(Draw(Box(colours, false)), Draw(Box(colours, true)));
    EXPECT_GT(c.boxPixels, kSize * kSize / 8) << "the box is not in view";
    EXPECT_LE(c.largest, 2);
  }
}

}  // namespace
