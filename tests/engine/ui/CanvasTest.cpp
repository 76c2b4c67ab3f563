// What a canvas draws: active elements only, parents under their children, group opacity, one batch for
// a screen of pictures, localized texts translated as they change, rows fitted to their texts, and the
// front end's draw source finding the scene's canvases.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/loc/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneDrawListSource.h"
#include "engine/ui/Text.h"

namespace eng::ui::testing {
namespace {

class CanvasDrawing : public UiFixture {
 protected:
  Image& picture(const std::string& name, SceneObject* parent, glm::vec4 colour) {
    auto& o = element(name, parent);
    auto& image = o.addBehaviour<Image>("rounded");
    image.setColor(colour);
    return image;
  }
  DrawList draw() {
    DrawList list;
    canvas->draw(list);
    return list;
  }
};

TEST_F(CanvasDrawing, ActiveElementsDrawInHierarchyOrderWithTheirGroupsOpacity) {
  const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  auto& parent = picture("Parent", nullptr, red);
  picture("Child", &parent.object(), green);
  auto& hidden = picture("Hidden", nullptr, blue);
  hidden.object().setActive(false);
  DrawList list = draw();
  ASSERT_EQ(list.batches.size(), 1u) << "pictures share the sprite atlas";
  const auto& v = list.batches[0].vertices;
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v.front().color, red);
  EXPECT_EQ(v.back().color, green) << "the child is drawn over its parent";

  parent.object().addBehaviour<CanvasGroup>().setAlpha(0.5f);
  list = draw();
  EXPECT_FLOAT_EQ(list.batches[0].vertices.back().color.w, 0.5f) << "the group fades its whole subtree";
  parent.object().getBehaviour<CanvasGroup>()->setAlpha(0.0f);
  EXPECT_TRUE(draw().batches.empty());
}

TEST_F(CanvasDrawing, ElementsReplacedOrShownBetweenFramesDrawWhatTheyAreNow) {
  const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  auto& first = picture("First", nullptr, red);
  auto& last = picture("Last", nullptr, blue);
  ASSERT_EQ(draw().batches[0].vertices.size(), 12u);
  // Gone, and another element in its place in the walk: the newcomer's picture, not the old one's.
  scene().destroyImmediate(first.object());
  auto& second = element("Second");
  second.addBehaviour<Text>();  // not a picture: another set of behaviours entirely
  DrawList list = draw();
  ASSERT_EQ(list.batches.size(), 1u);
  ASSERT_EQ(list.batches[0].vertices.size(), 6u);
  EXPECT_EQ(list.batches[0].vertices.front().color, blue);
  second.addBehaviour<Image>("rounded").setColor(green);
  list = draw();
  ASSERT_EQ(list.batches[0].vertices.size(), 12u);
  EXPECT_EQ(list.batches[0].vertices.back().color, green) << "the picture added later, drawn after the blue one";
  // Hidden and shown again: everything after it moves along the walk and back.
  last.object().setActive(false);
  EXPECT_EQ(draw().batches[0].vertices.size(), 6u);
  last.object().setActive(true);
  EXPECT_EQ(draw().batches[0].vertices.size(), 12u);
}

TEST_F(CanvasDrawing, TheDrawSourceLaysOutEveryCanvasForTheReportedScreen) {
  auto& box = element("Box");
  rect(box).place({1, 1}, {0, 0}, {100, 100});
  box.addBehaviour<Image>("white");
  SceneDrawListSource source(world.runtime);
  DrawList list;
  source.buildDrawList({1080, 1920}, {0, 0, 1080, 1920}, list);
  EXPECT_EQ(canvas->screen().size, glm::vec2(1080, 1920));
  ASSERT_EQ(list.batches.size(), 1u);
  glm::vec2 lo(1e9f);
  for (const auto& v : list.batches[0].vertices) lo = glm::min(lo, v.position);
  EXPECT_EQ(lo, glm::vec2(880, 1720)) << "100 units are 200 pixels on this screen";
  canvas->setEnabled(false);
  list.clear();
  source.buildDrawList({1080, 1920}, {0, 0, 1080, 1920}, list);
  EXPECT_TRUE(list.batches.empty());
}

TEST_F(CanvasDrawing, LocalizedTextsAreTranslatedWhenTheirKeyArgumentsOrLanguageChange) {
  auto phrases = std::make_shared<loc::Localization>();
  phrases->addTable("en", {{"LevelCaption", "Level {0}"}, {"Shop", "Shop"}});
  phrases->addTable("de", {{"LevelCaption", "Stufe {0}"}});
  canvas->setLocalization(phrases);
  auto& caption = element("Caption");
  auto& text = caption.addBehaviour<Text>();
  auto& localized = caption.addBehaviour<LocalizedText>();
  localized.setPhraseKey("LevelCaption");
  localized.setArgument(0, "3");
  frame();
  EXPECT_EQ(text.text(), "Level 3");
  localized.setArgument(0, "4");
  frame();
  EXPECT_EQ(text.text(), "Level 4");
  std::const_pointer_cast<loc::Localization>(phrases)->setLanguage("de");
  frame();
  EXPECT_EQ(text.text(), "Stufe 4");
  // Hidden texts wait until they are shown again.
  caption.setActive(false);
  localized.setArgument(0, "5");
  frame();
  EXPECT_EQ(text.text(), "Stufe 4");
  caption.setActive(true);
  frame();
  EXPECT_EQ(text.text(), "Stufe 5");
}

TEST_F(CanvasDrawing, ARowFittedToItsTextsKeepsAnIconBesideItsLabel) {
  auto& row = element("Row");
  rect(row).place({0, 0}, {0, 0}, {400, 50});
  row.addBehaviour<HorizontalLayout>().setSpacing(10.0f);
  auto& icon = element("Icon", &row);
  rect(icon).place({0, 0.5f}, {0, 0}, {40, 40});
  auto& label = element("Label", &row);
  auto& text = label.addBehaviour<Text>("Free coins");
  frame();
  const float width = text.preferredWidth(canvas->fonts(), 1.0f);
  if (width == 0.0f) GTEST_SKIP() << "DejaVu fonts are not installed";
  const float left = (400.0f - (40.0f + 10.0f + width)) * 0.5f;
  EXPECT_NEAR(rect(icon).rect().min.x, left, 1e-3f);
  EXPECT_NEAR(rect(label).rect().min.x, left + 50.0f, 1e-3f);
  EXPECT_NEAR(rect(label).rect().width(), width, 1e-3f);
  // Too long for the row: the text gives way, the icon keeps its size.
  text.setText("Free coins for everyone who watches a whole video");
  frame();
  EXPECT_NEAR(rect(icon).rect().width(), 40.0f, 1e-3f);
  EXPECT_NEAR(rect(label).rect().max.x, 400.0f, 1e-3f);
}

}  // namespace
}  // namespace eng::ui::testing
