// Rasterises the shop's letters while the menu is shown, a few texts a frame, so the frame that opens
// the shop (or switches its tab) never pays for the glyphs of its sizes and outlines all at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace eng

namespace Tarnwick::Views {

class ShopWarmUp : public eng::Behaviour {
 public:
  // The shop's hidden panel, and the phrases its texts are given only once it shows (names, conditions).
  eng::SceneObject* shop = nullptr;
  std::vector<std::string> laterPhrases;
  // Texts warmed a frame: each is cheap once its size's atlas holds its letters.
  int textsPerFrame = 4;

  // Whether every text of the shop has been warmed.
  bool Done() const { return started_ && next_ >= texts_.size(); }

  void update() override;

 private:
  void Begin();
  void Warm(eng::ui::Text& text);

  std::vector<eng::ui::Text*> texts_;
  std::string laterLetters_;
  std::size_t next_ = 0;
  bool started_ = false;
};

}  // namespace Tarnwick::Views
