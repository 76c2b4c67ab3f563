#include "game/ui/panels/ShopWarmUp.h"

#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Text.h"

namespace Tarnwick::Views {

namespace {

// What the shop writes without a phrase: prices ("$250"), progress ("4/10") and bonuses.
constexpr const char* kNumberLetters = "0123456789$/%+- ";
// Stand-ins for the numbers a phrase takes ({0}, {1}), so every phrase translates whole.
const std::vector<std::string> kSomeNumbers{"0", "0"};
// Large enough that no text shrinks or wraps: the warm-up wants each text's full size.
const eng::ui::Rect kRoom{{0.0f, 0.0f}, {8192.0f, 8192.0f}};

}  // namespace

void ShopWarmUp::update() {
  eng::ui::Canvas* canvas = eng::ui::Canvas::of(object());
  // Only a canvas that is drawn needs letters; the first frame (start-up's) is left alone.
  if (!shop || !canvas || !canvas->sprites().painted()) return;
  if (!started_) {
    Begin();
    return;
  }
  for (int i = 0; i < textsPerFrame && next_ < texts_.size(); ++i) Warm(*texts_[next_++]);
}

void ShopWarmUp::Begin() {
  started_ = true;
  shop->getBehavioursInChildren(texts_, true);
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(object());
  if (const eng::loc::Localization* phrases = canvas ? canvas->localization() : nullptr)
    for (const std::string& key : laterPhrases)
      if (phrases->has(key)) laterLetters_ += phrases->translate(key, kSomeNumbers);
}

// The text drawn once into a scratch list, with the letters it may show later: its own phrase or words
// now, numbers, and for a text whose phrase the panel picks, the letters of those phrases.
void ShopWarmUp::Warm(eng::ui::Text& text) {
  eng::ui::Canvas* canvas = eng::ui::Canvas::of(text.object());
  if (!canvas) return;
  const std::string kept = text.text();
  std::string letters = kept + kNumberLetters;
  const auto* phrase = text.object().getBehaviour<eng::ui::LocalizedText>();
  if (phrase && phrase->phraseKey().empty()) letters += laterLetters_;
  if (phrase && !phrase->phraseKey().empty() && canvas->localization())
    letters += canvas->localization()->translate(phrase->phraseKey(), kSomeNumbers);
  eng::ui::DrawList scratch;
  eng::ui::Painter painter(scratch);
  text.setText(letters);
  text.draw(painter, canvas->fonts(), kRoom, canvas->scaleFactor());
  text.setText(kept);
}

}  // namespace Tarnwick::Views
