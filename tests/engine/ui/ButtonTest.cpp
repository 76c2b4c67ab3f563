// Pointer handling: a button clicks only when the pointer goes down and comes up on it; the top element
// under the pointer takes the press; hidden, disabled and scaled elements hit where they are drawn.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace eng::ui::testing {
namespace {

class Pointer : public UiFixture {
 protected:
  // A 100 x 100 button at the bottom-left corner, 100 units in.
  Button& button(const std::string& name, SceneObject* parent = nullptr, glm::vec2 at = {100, 100}) {
    auto& o = element(name, parent);
    rect(o).place({0, 0}, at, {100, 100});
    o.addBehaviour<Image>("rounded");
    auto& b = o.addBehaviour<Button>([this, name] { clicks.push_back(name); });
    return b;
  }
  void tap(glm::vec2 down, glm::vec2 up) {
    pointer(true, down);
    pointer(false, up);
  }
  std::vector<std::string> clicks;
};

TEST_F(Pointer, AClickNeedsTheDownAndTheUpOnTheButton) {
  auto& b = button("Play");
  frame();  // laid out
  struct Case {
    const char* what;
    glm::vec2 down, up;
    bool clicked;
  };
  const Case cases[] = {
      {"down and up inside", {150, 150}, {160, 140}, true},
      {"down inside, up outside", {150, 150}, {300, 300}, false},
      {"down outside, up inside", {300, 300}, {150, 150}, false},
      {"on the edge", {100, 200}, {100, 200}, true},
  };
  for (const Case& c : cases) {
    clicks.clear();
    tap(c.down, c.up);
    EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.what;
  }
  pointer(true, {150, 150});
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(rect(b.object()).visualScale(), 0.94f) << "a held button looks pressed";
  pointer(false, {150, 150});
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(rect(b.object()).visualScale(), 1.0f);

  clicks.clear();
  b.setInteractable(false);
  tap({150, 150}, {150, 150});
  EXPECT_TRUE(clicks.empty()) << "not interactable";
  EXPECT_TRUE(events->isPointerOverAny()) << "but it still keeps the tap from the game";
  EXPECT_LT(b.object().getBehaviour<Image>()->tint().w, 1.0f) << "and looks faded";
}

TEST_F(Pointer, TheTopElementTakesThePressAndAPanelOverAButtonBlocksIt) {
  button("Under");
  button("Over");  // added later: drawn later, on top
  frame();
  tap({150, 150}, {150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});

  // A picture above both that only blocks.
  auto& cover = element("Cover");
  rect(cover).fill();
  cover.addBehaviour<Image>("white");
  frame();
  clicks.clear();
  tap({150, 150}, {150, 150});
  EXPECT_TRUE(clicks.empty());
  cover.getBehaviour<Image>()->setRaycastTarget(false);
  tap({150, 150}, {150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"}) << "a decoration lets the tap through";
}

TEST_F(Pointer, PicturesOnAButtonPressTheButton) {
  auto& b = button("Shop");
  auto& icon = element("Icon", &b.object());
  rect(icon).fill(20.0f);
  icon.addBehaviour<Image>("play");  // a raycast target, drawn over the button
  frame();
  tap({150, 150}, {150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Shop"});
}

TEST_F(Pointer, HitsFollowNestedRectanglesAndSkipHiddenOnes) {
  auto& panel = element("Panel");
  rect(panel).place({0.5f, 0.5f}, {0, 0}, {300, 300});  // 120..420 by 330..630
  auto& inner = element("Inner", &panel);
  rect(inner).place({1, 1}, {-10, -10}, {50, 50});  // 360..410 by 570..620
  inner.addBehaviour<Image>("white");
  frame();
  EXPECT_TRUE(events->raycastTop({400, 600}) != nullptr);
  EXPECT_EQ(events->raycastTop({200, 400}), nullptr) << "the panel itself shows no picture";

  panel.setActive(false);
  frame();
  EXPECT_EQ(events->raycastTop({400, 600}), nullptr) << "inside a hidden parent";
  EXPECT_FALSE(events->isPointerOverAny());
  panel.setActive(true);
  inner.getBehaviour<Image>()->setEnabled(false);
  frame();
  EXPECT_EQ(events->raycastTop({400, 600}), nullptr) << "a disabled picture";
}

TEST_F(Pointer, AButtonHiddenWhileHeldNeverClicks) {
  auto& b = button("Claim");
  frame();
  pointer(true, {150, 150});
  b.object().setActive(false);
  b.object().setActive(true);
  frame();
  pointer(false, {150, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(events->pressed(), nullptr);
}

TEST_F(Pointer, TheLatestEventSystemIsCurrentUntilItGoes) {
  EXPECT_EQ(EventSystem::current(), events);
  auto& second = scene().createObject("Overlay").addBehaviour<EventSystem>();
  EXPECT_EQ(EventSystem::current(), &second);
  second.object().setActive(false);
  EXPECT_EQ(EventSystem::current(), events);
}

}  // namespace
}  // namespace eng::ui::testing
