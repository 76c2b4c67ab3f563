// A window opened without a depth buffer of its own (the front end leaves it out when the scene goes to a
// smaller target anyway) must still draw a depth-tested scene when the scene is drawn at full size, as
// after the window is made smaller. Two stagings, each with the red box nearer the camera at the centre
// of the screen and made first: without a depth test, whatever order the draws are sorted in, the green
// box covers the centre in one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/scene3d/MeshRenderer.h"
#include "support/OffscreenScene.h"

namespace {

constexpr int kSide = 64;
const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

struct Placed {
  float z;
  float size;
  float turnDegrees;  // about the vertical axis
  glm::vec4 colour;
};

// A camera at the origin looking down +Z, so an object's Z is its distance.
struct Stage : testsupport::SceneWorld {
  Stage() { desktoptest::AddCamera(*this, {0, 0, 0, 1}); }
  void place(const Placed& p) {
    auto& o = object("box", nullptr, {0, 0, p.z});
    o.transform().setLocalRotation(glm::angleAxis(glm::radians(p.turnDegrees), glm::vec3(0, 1, 0)));
    auto material = std::make_shared<eng::Material>();
    material->setColor(p.colour);
    o.addBehaviour<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(p.size))), material);
  }
};

struct CentrePixel {
  int red = 0, green = 0;
  std::size_t targetBytes = 0;
};

CentrePixel DrawAndRead(const Placed& first, const Placed& second) {
  Stage stage;
  stage.place(first);
  stage.place(second);
  eng::render::Renderer renderer;
  renderer.setSceneScale(1.0f);
  eng::RenderList list;
  list.build(stage.scene(), {kSide, kSide}, {});
  renderer.draw(list);
  unsigned char rgba[4] = {};
  glReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  CentrePixel out{rgba[0], rgba[1], renderer.sceneTargetBytes()};
  renderer.releaseGpuResources();
  return out;
}

class ScreenDepth : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { window_ = desktoptest::OpenOffscreenWindowOrSkip({kSide, kSide}, GetParam()); }
  std::unique_ptr<app::GlWindow> window_;
};

TEST_P(ScreenDepth, TheNearerBoxCoversTheCentreWithOrWithoutTheScreensDepthBuffer) {
  struct Staging {
    const char* what;
    Placed red, green;
  };
  const Staging stagings[] = {
      {"a small box well in front of a large one", {4.0f, 1.0f, 0.0f, kRed}, {8.0f, 6.0f, 0.0f, kGreen}},
      {"a turned box whose edge is nearer though its centre is farther",
       {5.1f, 1.0f, 45.0f, kRed},
       {5.0f, 1.0f, 0.0f, kGreen}},
  };
  for (const Staging& s : stagings) {
    const CentrePixel centre = DrawAndRead(s.red, s.green);
    EXPECT_GT(centre.red, centre.green + 40) << s.what;
    // Without a depth buffer of the screen's own, the scene goes through its target even at full size.
    EXPECT_EQ(centre.targetBytes > 0, !GetParam()) << s.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Window, ScreenDepth, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithDepth" : "WithoutDepth"; });

}  // namespace
