// What the player sees change when a skin or a café is put in use: the knife's look is the skin's
// own (and the trigger the same for all), the background takes the café's picture, place and size,
// and only the café's own blender base and button are shown. The shop's pictures are painted from
// the same descriptions.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/SpritePicture.h"
#include "game/game_flow/GameController.h"
#include "game/scene/ShopIcons.h"
#include "game/scene/SkinKnife.h"
#include "game/shop/EnvironmentController.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/ShopPanelItemView.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

class CosmeticsInScene : public GameHarness {
 protected:
  Views::EnvironmentController& env() { return *game().envControl; }
  eng::SceneObject& Knife() { return *runtime().activeScene()->find("Knife"); }
  // The colours the knife's pieces are drawn in, in the order they were made.
  std::vector<glm::vec4> KnifeColours() {
    std::vector<glm::vec4> colours;
    std::vector<eng::MeshRenderer*> renderers;
    Knife().getBehavioursInChildren<eng::MeshRenderer>(renderers, false);
    for (const auto* r : renderers) colours.push_back(r->material()->color());
    return colours;
  }
  static bool Active(const eng::SceneObject& parent, std::size_t i) { return parent.child(i).activeSelf(); }
};

TEST_F(CosmeticsInScene, EachSkinPutsItsOwnKnifeUnderTheSameTrigger) {
  Launch();
  const auto* trigger = Knife().getBehaviour<eng::BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  const glm::vec3 size = trigger->size(), centre = trigger->center();
  std::vector<std::vector<glm::vec4>> seen;
  for (int i = 0; i < static_cast<int>(content->peelers.size()); ++i) {
    env().SetPeeler(i);
    Frames(1);  // the old knife goes at the end of the frame
    ASSERT_EQ(Knife().childCount(), 1u) << "skin " << i << ": one knife look at a time";
    const std::vector<glm::vec4> colours = KnifeColours();
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), content->skinLooks[static_cast<std::size_t>(i)].blade.colour) << "skin " << i;
    for (const auto& other : seen) EXPECT_NE(colours, other) << "skin " << i << " looks like an earlier one";
    seen.push_back(colours);
    EXPECT_EQ(trigger->size(), size);
    EXPECT_EQ(trigger->center(), centre);
  }
}

TEST_F(CosmeticsInScene, TheBladeKeepsTheKnifesSizeWhateverItsShape) {
  Launch();
  const Scenes::SceneLayout& layout = content->gameplay.layout;
  for (std::size_t i = 0; i < content->skinLooks.size(); ++i) {
    const auto pieces = Scenes::KnifePieces(content->skinLooks[i], {layout.blade, layout.edge, layout.handle});
    ASSERT_EQ(pieces.front().form, Scenes::PieceForm::Outline);
    EXPECT_EQ(pieces.front().scale, layout.blade.scale) << "skin " << i;
    EXPECT_EQ(pieces.front().position, layout.blade.position) << "skin " << i;
    for (const glm::vec2 corner : pieces.front().outline) {
      EXPECT_LE(std::abs(corner.x), 0.5f) << "skin " << i;
      EXPECT_LE(std::abs(corner.y), 0.5f) << "skin " << i;
    }
  }
}

// The icon's pixels carry the blade's colour: change the look and the icon changes with it.
TEST_F(CosmeticsInScene, ASkinsIconIsPaintedInItsBladesColour) {
  Launch();
  const Scenes::SceneLayout& layout = content->gameplay.layout;
  const Scenes::KnifeSizes sizes{layout.blade, layout.edge, layout.handle};
  // The share of the icon in some shade of `colour` (the same direction in colour space).
  auto share = [&sizes](const SkinLook& look, glm::vec3 colour) {
    const auto recipe = Scenes::SkinIconRecipe("icon", look, sizes);
    eng::ui::SpritePicture picture(recipe.width, recipe.height);
    recipe.paint(picture);
    int near = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const glm::vec4 px = picture.at(x, y);
        const glm::vec3 rgb(px);
        if (px.a > 0.9f && glm::length(rgb) > 0.1f && glm::dot(glm::normalize(rgb), glm::normalize(colour)) > 0.995f)
          ++near;
      }
    return static_cast<double>(near) / (picture.width() * picture.height());
  };
  const glm::vec3 blue(0.1f, 0.2f, 0.9f), red(0.9f, 0.1f, 0.1f);
  SkinLook look = content->skinLooks.at(0);
  look.accents.clear();
  look.edge.colour = look.handle.colour = {0.9f, 0.9f, 0.1f, 1.0f};
  look.blade.colour = glm::vec4(blue, 1.0f);
  EXPECT_GT(share(look, blue), 0.03);
  EXPECT_LT(share(look, red), 0.002);
  look.blade.colour = glm::vec4(red, 1.0f);
  EXPECT_GT(share(look, red), 0.03);
  EXPECT_LT(share(look, blue), 0.002);
}

TEST_F(CosmeticsInScene, ACafeShowsOnlyItsOwnBlenderPartsAndItsBackground) {
  Launch();
  const eng::SceneObject& bottoms = env().blenderBottomParent->object();
  const eng::SceneObject& buttons = env().blenderButtonRoot->object();
  ASSERT_EQ(bottoms.childCount(), content->cafes.Cafes.size());
  ASSERT_EQ(buttons.childCount(), content->cafes.Cafes.size());
  ASSERT_NE(env().backgroundRenderer, nullptr);
  std::vector<glm::vec4> baseColours;
  for (const CafeData& cafe : content->cafes.Cafes) {
    env().SetCafe(cafe.CafeId);
    for (std::size_t i = 0; i < bottoms.childCount(); ++i) {
      const bool own = static_cast<int>(i) == cafe.CafeId;
      EXPECT_EQ(Active(bottoms, i), own) << "café " << cafe.CafeId << ", base " << i;
      EXPECT_EQ(Active(buttons, i), own) << "café " << cafe.CafeId << ", button " << i;
    }
    const auto* base = bottoms.child(static_cast<std::size_t>(cafe.CafeId)).getBehaviour<eng::MeshRenderer>();
    ASSERT_NE(base, nullptr);
    for (const glm::vec4& c : baseColours) EXPECT_NE(base->material()->color(), c) << "café " << cafe.CafeId;
    baseColours.push_back(base->material()->color());
    const eng::Transform& background = env().backgroundRenderer->object().transform();
    EXPECT_EQ(background.position(), cafe.position) << "café " << cafe.CafeId;
    EXPECT_EQ(background.localScale(), cafe.scale) << "café " << cafe.CafeId;
    EXPECT_EQ(env().backgroundRenderer->material()->color(),
              content->cafeBackdrops.at(static_cast<std::size_t>(cafe.CafeId)).wall);
  }
}

// The thumbnail is the backdrop seen from the front: its corners show the wall's colour.
TEST_F(CosmeticsInScene, ACafesThumbnailShowsItsWall) {
  Launch();
  Scenes::CafeBackdrop backdrop;
  backdrop.wall = {0.2f, 0.4f, 0.8f, 1.0f};
  backdrop.pieces.push_back(
      {Scenes::BackdropShape::Box, {0.9f, 0.1f, 0.1f, 1.0f}, {0.0f, 1.2f, 15.0f}, {2.0f, 2.0f, 0.2f}, glm::vec3(0.0f)});
  const auto recipe = Scenes::CafeThumbnailRecipe("thumb", backdrop);
  eng::ui::SpritePicture picture(recipe.width, recipe.height);
  recipe.paint(picture);
  const glm::vec4 edge = picture.at(20, recipe.height / 2), middle = picture.at(recipe.width / 2, recipe.height / 2);
  EXPECT_LT(glm::length(edge - backdrop.wall), 0.02f);
  EXPECT_LT(glm::length(middle - backdrop.pieces[0].colour), 0.02f);
}

// The HUD's own shop: a tile per skin, each with a padlock exactly while its skin is not owned.
TEST_F(CosmeticsInScene, TheHudsShopPadlocksWhatIsNotOwned) {
  Launch();
  game().uiController->ToggleShop(true);
  Frames(2);
  const auto* panel = game().uiController->shopPanel->getBehaviour<Views::Shop::ShopPanel>();
  ASSERT_NE(panel, nullptr);
  const eng::SceneObject* list = panel->_cutterList;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), content->peelers.size());
  for (std::size_t i = 0; i < list->childCount(); ++i) {
    const auto* tile = list->child(i).getBehaviour<Views::Shop::ShopPanelItemView>();
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->_lock, nullptr);
    EXPECT_EQ(tile->_lock->activeSelf(), !game().unlockedPeelers.at(i)) << "skin " << i;
  }
  game().unlockedPeelers.at(3) = true;
  game().uiController->ToggleShop(false);
  game().uiController->ToggleShop(true);
  Frames(1);
  EXPECT_FALSE(list->child(3).getBehaviour<Views::Shop::ShopPanelItemView>()->_lock->activeSelf());
}

// The shop covers the screen, so the scene's camera rests while it shows; a café put in use from the
// shop still gets its wall colour once the camera is back.
TEST_F(CosmeticsInScene, TheOpenShopRestsTheCameraAndACafeBoughtThereStillColoursTheWall) {
  Launch();
  eng::Scene& scene = *runtime().activeScene();
  eng::Camera* camera = eng::Camera::findMain(scene);
  ASSERT_NE(camera, nullptr);
  game().uiController->ToggleShop(true);
  Frames(1);
  EXPECT_EQ(eng::Camera::findMain(scene), nullptr);
  game().unlockedCafes.push_back(2);
  game().QuickPlayWithSelectedCafe(2);  // applies the café, then closes the shop
  Frames(2);
  ASSERT_EQ(eng::Camera::findMain(scene), camera);
  EXPECT_EQ(camera->clearColor(), content->cafeBackdrops.at(2).wall);
}

}  // namespace
}  // namespace Tarnwick::Testing
