// A scene drawn to its own target reaches the screen through one stretch, which a software driver may
// take by a path of its own (rows copied from the texture): the colours must come out in their own order,
// every edge pixel of the screen must be covered, and what the scene drew must land where it was drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene3d/MeshRenderer.h"
#include "support/OffscreenScene.h"

namespace {

constexpr int kWidth = 96, kHeight = 160;
// Every channel its own value, so that any two swapped show.
const glm::vec4 kClear{0.8f, 0.4f, 0.2f, 1.0f};
const glm::vec4 kBox{0.1f, 0.9f, 0.5f, 1.0f};

struct Pixel {
  int r, g, b;
};

class SceneStretch : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    // Without depth, as the front end opens it for a scene drawn smaller than the screen.
    window_ = desktoptest::OpenOffscreenWindowOrSkip({kWidth, kHeight}, false);
  }

  // The screen as it stands after one frame of a box in front of the camera.
  std::vector<unsigned char> drawBox() {
    testsupport::SceneWorld world;
    desktoptest::AddCamera(world, kClear);
    auto material = std::make_shared<eng::Material>();
    material->setColor(kBox);
    world.object("box", nullptr, {0, 0, 6})
        .addBehaviour<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f))), material);
    eng::render::Renderer renderer;
    renderer.setSceneScale(GetParam());
    std::vector<unsigned char> rgba = desktoptest::DrawAndReadScreen(world, renderer, {kWidth, kHeight});
    renderer.releaseGpuResources();
    return rgba;
  }

  static Pixel at(const std::vector<unsigned char>& rgba, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  std::unique_ptr<app::GlWindow> window_;
};

TEST_P(SceneStretch, ColoursKeepTheirOrderAndTheWholeScreenIsCovered) {
  const std::vector<unsigned char> screen = drawBox();
  // The sky is the clear colour shaded from bottom to top: at every edge pixel its red stays above its
  // green above its blue. A pixel the stretch missed keeps whatever the screen held (black here).
  int wrong = 0;
  Pixel firstWrong{};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x != 0 && x != kWidth - 1 && y != 0 && y != kHeight - 1) continue;  // the edges only
      const Pixel p = at(screen, x, y);
      if (p.r > 100 && p.r > p.g && p.g > p.b) continue;
      if (wrong++ == 0) firstWrong = p;
    }
  }
  EXPECT_EQ(wrong, 0) << "edge pixels not the sky's colour; the first is " << firstWrong.r << "," << firstWrong.g << ","
                      << firstWrong.b;
  // Lit or not, the box keeps green above blue above red.
  const Pixel centre = at(screen, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.g, centre.b) << centre.r << "," << centre.g << "," << centre.b;
  EXPECT_GT(centre.b, centre.r) << centre.r << "," << centre.g << "," << centre.b;
}

INSTANTIATE_TEST_SUITE_P(Scale, SceneStretch, ::testing::Values(1.0f, 0.5f), [](const auto& info) {
  return info.param < 1.0f ? std::string("Half") : std::string("Full");
});

}  // namespace
