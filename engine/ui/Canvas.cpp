#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

void Canvas::setReferenceResolution(glm::vec2 reference) {
  if (reference.x >= 1.0f && reference.y >= 1.0f) reference_ = reference;
}

void Canvas::setScreen(const Screen& screen) {
  const Screen usable = Screen::make(screen.size, screen.safeArea);
  if (usable == screen_ && screenAnnounced_) return;
  screen_ = usable;
  screenAnnounced_ = false;
}

float Canvas::scaleFactor() const { return std::min(screen_.size.x / reference_.x, screen_.size.y / reference_.y); }

const loc::Localization* Canvas::localization() const {
  if (localization_) return localization_.get();
  return runtime().service<loc::Localization>();
}

Canvas* Canvas::of(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* c = o->getBehaviour<Canvas>()) return c;
  return nullptr;
}

void Canvas::onEnable() { scene().system<CanvasRegistry>().add(*this); }

void Canvas::onDisable() {
  if (auto* registry = scene().findSystem<CanvasRegistry>()) registry->remove(*this);
}

namespace {

template <typename T>
void takeFirst(Behaviour* b, T*& slot) {
  if (!slot) slot = dynamic_cast<T*>(b);
}

}  // namespace

const Canvas::Parts& Canvas::partsOf(SceneObject& o, std::size_t index) {
  if (index >= parts_.size()) parts_.resize(index + 1);
  PartsEntry& entry = parts_[index];
  const auto& behaviours = o.behaviours();
  if (entry.object.get() == &o && entry.behaviours == behaviours.size()) return entry.parts;
  entry.object = o.ref();
  entry.behaviours = behaviours.size();
  Parts& p = entry.parts;
  p = Parts{};
  // The first of each kind, as getBehaviour would find it.
  for (const auto& owned : behaviours) {
    Behaviour* b = owned.get();
    takeFirst(b, p.rect);
    takeFirst(b, p.group);
    takeFirst(b, p.text);
    takeFirst(b, p.localized);
    takeFirst(b, p.image);
    takeFirst(b, p.grid);
    takeFirst(b, p.row);
  }
  return p;
}

void Canvas::visit(SceneObject& o, const Rect& parentRect, const glm::mat3& parentToScreen,
                   const glm::mat3& parentDrawToScreen, float parentAlpha, Painter* painter,
                   const loc::Localization* localization) {
  if (!o.activeInHierarchy()) return;
  const bool root = &o == &object();
  // A copy: the walk below may grow the list the entry sits in.
  const Parts parts = partsOf(o, static_cast<std::size_t>(order_));
  RectTransform* rt = parts.rect;
  // Objects without a rectangle transform span their parent, like plain groups.
  const Rect rect = root || !rt ? parentRect : rt->computeRect(parentRect, scale_);
  const glm::mat3 local = root || !rt ? glm::mat3(1.0f) : rt->localMatrix(rect, scale_);
  const glm::mat3 toScreen = parentToScreen * local;
  const glm::mat3 drawToScreen = root || !rt ? parentDrawToScreen : parentDrawToScreen * local * rt->visualMatrix(rect);
  float alpha = parentAlpha;
  if (CanvasGroup* group = parts.group; group && group->enabled()) alpha *= group->alpha();
  ++order_;
  if (rt) rt->setLayout(rect, toScreen, drawToScreen, order_, alpha, scale_);

  Text* text = parts.text;
  if (LocalizedText* localized = parts.localized; localized && localization)
    if (localized->refresh(*localization) && text) text->setText(localized->text());

  if (painter && alpha > 0.0f) {
    painter->setTransform(drawToScreen);
    painter->setAlpha(alpha);
    if (Image* image = parts.image; image && image->enabled()) image->draw(*painter, sprites_, rect, scale_);
    if (text && text->enabled()) text->draw(*painter, fonts_, rect, scale_);
  }
  if (GridLayout* grid = parts.grid; grid && grid->enabled()) grid->arrange(rect.size() / scale_);
  if (HorizontalLayout* row = parts.row; row && row->enabled()) row->arrange(rect.size() / scale_, fonts_, scale_);
  for (std::size_t i = 0; i < o.childCount(); ++i)
    visit(o.child(i), rect, toScreen, drawToScreen, alpha, painter, localization);
}

void Canvas::walk(Painter* painter) {
  if (!screenAnnounced_) {
    screenAnnounced_ = true;
    for (const auto& listener : listeners_) listener(screen_);
  }
  scale_ = scaleFactor();
  order_ = 0;
  visit(object(), Rect{{0.0f, 0.0f}, screen_.size}, glm::mat3(1.0f), glm::mat3(1.0f), 1.0f, painter, localization());
}

void Canvas::layout() { walk(nullptr); }

void Canvas::draw(DrawList& out) {
  const std::size_t first = out.batches.size(), firstOpaque = out.opaque.size();
  const unsigned growths = fonts_.growths();
  {
    Painter painter(out);
    walk(&painter);
  }
  // A glyph atlas that grew mid-frame moved the texture coordinates of the texts drawn before it.
  if (fonts_.growths() != growths) {
    out.batches.resize(first);
    out.opaque.resize(firstOpaque);
    Painter painter(out);
    walk(&painter);
  }
}

void Canvas::buildDrawList(glm::vec2 screenSize, glm::vec4 safeArea, DrawList& out) {
  setScreen(Screen::make(screenSize, safeArea));
  draw(out);
}

}  // namespace eng::ui
