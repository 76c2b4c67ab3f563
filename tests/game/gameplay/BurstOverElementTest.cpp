// The coin burst is seen over the prize pop-up whatever the screen: on a 540x960 phone and on a tall one
// with a notch the burst's middle projects onto the pop-up's, and stays as far in front of the camera.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFixture.h"
#include "game/gameplay/BurstOverElement.h"

namespace Tarnwick::Behaviours {
namespace {

class BurstOverElementTest : public eng::ui::testing::UiFixture {
 protected:
  void SetUp() override {
    auto& eye = scene().createObject("Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0.3f, 2.0f, -5.0f});
    eye.transform().setLocalEulerAngles({14.0f, -6.0f, 0.0f});
    camera = &eye.addBehaviour<eng::Camera>();
    camera->setFramingAspect(540.0f / 960.0f);
    auto& coins = scene().createObject("Coins", &eye);
    coins.transform().setLocalPosition({0.58f, 1.2f, 3.0f});
    burst = &coins.addBehaviour<eng::ParticleSystem>();
    prize = &element("Prize");
    rect(*prize).place({1.0f, 1.0f}, {-40.0f, -110.0f}, {160.0f, 50.0f});
    prize->addBehaviour<BurstOverElement>().systems = {burst};
  }

  // Where the burst's middle is seen, in pixels from the bottom-left.
  glm::vec2 Seen(glm::vec2 screen) const {
    const glm::vec4 clip = camera->projectionMatrix(screen.x / screen.y) * camera->viewMatrix() *
                           glm::vec4(burst->transform().position(), 1.0f);
    return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
  }
  float Depth() const {
    const eng::Transform& eye = camera->transform();
    return (glm::inverse(eye.rotation()) * (burst->transform().position() - eye.position())).z;
  }
  glm::vec2 PrizeMiddle() {
    const auto& r = rect(*prize);
    return glm::vec2(r.toScreen() * glm::vec3(r.rect().center(), 1.0f));
  }

  eng::Camera* camera = nullptr;
  eng::ParticleSystem* burst = nullptr;
  eng::SceneObject* prize = nullptr;
};

TEST_F(BurstOverElementTest, BurstIsSeenOnThePrizeOnEveryScreen) {
  struct Case {
    glm::vec2 size;
    glm::vec4 safeArea;
  };
  // A phone as designed, and a tall one with a notch of 120 and a bar of 60 pixels.
  const Case cases[] = {{{540.0f, 960.0f}, {0.0f, 0.0f, 540.0f, 960.0f}},
                        {{1080.0f, 2340.0f}, {0.0f, 60.0f, 1080.0f, 2160.0f}}};
  for (const Case& c : cases) {
    canvas->setScreen(eng::ui::Screen::make(c.size, c.safeArea));
    prize->setActive(false);
    frame();
    // Shown again, as a claim shows it: the burst is over its new place by the next frame.
    prize->setActive(true);
    frame();
    frame();
    const glm::vec2 seen = Seen(c.size), middle = PrizeMiddle();
    EXPECT_NEAR(seen.x, middle.x, 1.0f) << c.size.y;
    EXPECT_NEAR(seen.y, middle.y, 1.0f) << c.size.y;
    EXPECT_NEAR(Depth(), 3.0f, 1e-3f) << c.size.y;
  }
}

}  // namespace
}  // namespace Tarnwick::Behaviours
