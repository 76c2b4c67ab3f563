// The root of an interface tree. Each frame it lays its active subtree out for the screen, translates its
// localized texts, and, when a front end draws, emits the pictures and texts in hierarchy order (parents
// under their children, earlier siblings under later ones).
//
// Sizes are in reference units: one unit is min(screen width / reference width, screen height / reference
// height) pixels, so the 540x960 design fits a 540x960 screen unit for pixel and a 1080x2340 one at two
// pixels a unit with the extra height left to the anchors. The canvas object itself always spans the screen.
#pragma once

#include <functional>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteLibrary.h"

namespace eng::loc {
class Localization;
}

namespace eng::ui {

class CanvasGroup;
class GridLayout;
class HorizontalLayout;
class Image;
class LocalizedText;
class Painter;
class RectTransform;
class Text;

class Canvas : public Behaviour, public DrawListSource {
 public:
  static constexpr glm::vec2 kDefaultReferenceResolution{540.0f, 960.0f};

  glm::vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(glm::vec2 reference);
  // Canvases of a scene are drawn by rising order.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  // The screen last reported; a 540x960 screen with no unsafe parts until a front end says otherwise.
  const Screen& screen() const { return screen_; }
  void setScreen(const Screen& screen);
  // Pixels per reference unit on the current screen.
  float scaleFactor() const;
  // Hears the screen before the next layout whenever its size or safe area changed, and before the first
  // layout (so safe-area panels are fitted before anything is drawn).
  void addScreenListener(std::function<void(const Screen&)> listener) { listeners_.push_back(std::move(listener)); }

  // The phrases the localized texts are translated with, kept alive by the canvas; without one, the
  // runtime's service.
  void setLocalization(std::shared_ptr<const loc::Localization> localization) {
    localization_ = std::move(localization);
  }
  const loc::Localization* localization() const;

  FontLibrary& fonts() { return fonts_; }
  SpriteLibrary& sprites() { return sprites_; }

  // Lays the tree out for the current screen (also what hit tests use).
  void layout();
  // Lays the tree out and appends its drawing to `out`.
  void draw(DrawList& out);
  // The same for the screen a renderer reports. A front end normally hands the renderer a
  // SceneDrawListSource, which finds the active scene's canvases; a canvas can also be handed over alone.
  void buildDrawList(glm::vec2 screenSize, glm::vec4 safeArea, DrawList& out) override;
  // How many elements the last layout placed.
  int elementCount() const { return order_; }

  // The nearest canvas on this object or one above it.
  static Canvas* of(const SceneObject& object);

  void lateUpdate() override { layout(); }
  void onEnable() override;
  void onDisable() override;

 private:
  // The interface behaviours of one element, found once rather than by a scan each frame.
  struct Parts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Text* text = nullptr;
    LocalizedText* localized = nullptr;
    Image* image = nullptr;
    GridLayout* grid = nullptr;
    HorizontalLayout* row = nullptr;
  };
  // Kept by the order the walk meets the elements in, which changes rarely; an entry is found again
  // when its element is another one (or gone) or has gained behaviours (they are never taken away).
  struct PartsEntry {
    Ref<SceneObject> object;
    std::size_t behaviours = 0;
    Parts parts;
  };
  const Parts& partsOf(SceneObject& object, std::size_t index);

  void visit(SceneObject& object, const Rect& parentRect, const glm::mat3& parentToScreen,
             const glm::mat3& parentDrawToScreen, float parentAlpha, Painter* painter,
             const loc::Localization* localization);
  void walk(Painter* painter);

  glm::vec2 reference_ = kDefaultReferenceResolution;
  int sortOrder_ = 0;
  Screen screen_;
  bool screenAnnounced_ = false;
  float scale_ = 1.0f;
  int order_ = 0;
  std::vector<std::function<void(const Screen&)>> listeners_;
  std::vector<PartsEntry> parts_;
  std::shared_ptr<const loc::Localization> localization_;
  FontLibrary fonts_;
  SpriteLibrary sprites_;
};

}  // namespace eng::ui
