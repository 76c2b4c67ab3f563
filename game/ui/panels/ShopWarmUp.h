// Rasterises the shop's letters while the menu is shown, a few letters a frame, so the frame that opens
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
  // Letters drawn a frame: the tiles' prices, drawn large with a wide rim, cost the most the first time,
  // up to a millisecond each at a phone's 1080x2340. The whole shop is ready about two seconds after the
  // menu shows.
  int lettersPerFrame = 3;

  // Whether every text of the shop has been warmed.
  bool Done() const { return started_ && next_ >= texts_.size(); }

  void update() override;

 private:
  // A text and the letters it may show, each once, as UTF-8 pieces.
  struct Pending {
    eng::ui::Text* text = nullptr;
    std::vector<std::string> letters;
    std::size_t done = 0;
  };

  void Begin();
  std::vector<std::string> LettersOf(const eng::ui::Text& text) const;
  void Warm(Pending& pending, std::size_t count);

  std::vector<Pending> texts_;
  std::string laterLetters_;
  std::size_t next_ = 0;
  bool started_ = false;
};

}  // namespace Tarnwick::Views
