// A café's scenery in the game scene: the backdrop colour and decoration follow the café in use,
// and switching cafés leaves only the new one's scenery behind.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "game/scene/CafeBackdrops.h"
#include "game/shop/EnvironmentController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

class CafeScenery : public GameHarness {
 protected:
  glm::vec4 WallOf(int cafeId) {
    const auto backdrops = Scenes::LoadCafeBackdrops(TARNWICK_CONTENT_DIR);
    return backdrops.at(content->cafes.Cafes.at(cafeId).InGameSprite).wall;
  }
  glm::vec4 Backdrop() { return eng::Camera::findMain(*runtime().activeScene())->clearColor(); }
};

TEST_F(CafeScenery, TheBackdropAndDecorationFollowTheCafeInUse) {
  Views::GameController& gc = Launch();
  ASSERT_GE(content->cafes.Cafes.size(), 3u);
  ASSERT_NE(WallOf(0), WallOf(2)) << "the test needs two cafés that look different";
  EXPECT_EQ(Backdrop(), WallOf(0));
  const eng::Transform& cafes = *gc.envControl->cafesParent;
  ASSERT_EQ(cafes.object().children().size(), 1u);
  EXPECT_FALSE(cafes.object().children().front()->children().empty()) << "the café has its decoration";

  gc.unlockedCafes = {2};
  gc.QuickPlayWithSelectedCafe(2);
  Frames(1);  // the old scenery goes at the end of the frame
  EXPECT_EQ(Backdrop(), WallOf(2));
  EXPECT_EQ(cafes.object().children().size(), 1u) << "only the café in use has scenery";
}

}  // namespace
}  // namespace Tarnwick::Testing
