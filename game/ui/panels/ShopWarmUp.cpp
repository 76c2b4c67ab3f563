#include "game/ui/panels/ShopWarmUp.h"

#include <algorithm>
#include <set>
#include <tuple>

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
  std::size_t budget = static_cast<std::size_t>(std::max(1, lettersPerFrame));
  while (budget > 0 && next_ < texts_.size()) {
    Pending& pending = texts_[next_];
    const std::size_t count = std::min(budget, pending.letters.size() - pending.done);
    Warm(pending, count);
    budget -= count;
    if (pending.done >= pending.letters.size()) ++next_;
  }
}

void ShopWarmUp::Begin() {
  started_ = true;
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(object());
  if (const eng::loc::Localization* phrases = canvas ? canvas->localization() : nullptr)
    for (const std::string& key : laterPhrases)
      if (phrases->has(key)) laterLetters_ += phrases->translate(key, kSomeNumbers);
  std::vector<eng::ui::Text*> texts;
  shop->getBehavioursInChildren(texts, true);
  // The tiles' texts come from one builder: texts of one name, face and size draw with one atlas, and
  // one of them warms it for all.
  std::set<std::tuple<std::string, int, float, std::vector<std::string>>> drawnAlike;
  for (eng::ui::Text* text : texts) {
    std::vector<std::string> letters = LettersOf(*text);
    if (drawnAlike.emplace(text->object().name(), static_cast<int>(text->style()), text->fontSize(), letters).second)
      texts_.push_back({text, std::move(letters), 0});
  }
}

// The letters a text may show: its own phrase or words now, numbers, and for a text whose phrase the
// panel picks, the letters of those phrases. Spaces draw nothing and are left out.
std::vector<std::string> ShopWarmUp::LettersOf(const eng::ui::Text& text) const {
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(text.object());
  std::string words = text.text() + kNumberLetters;
  const auto* phrase = text.object().getBehaviour<eng::ui::LocalizedText>();
  if (phrase && phrase->phraseKey().empty()) words += laterLetters_;
  if (phrase && !phrase->phraseKey().empty() && canvas && canvas->localization())
    words += canvas->localization()->translate(phrase->phraseKey(), kSomeNumbers);
  std::vector<std::string> letters;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < words.size();) {
    std::size_t end = i + 1;
    while (end < words.size() && (static_cast<unsigned char>(words[end]) & 0xC0) == 0x80) ++end;
    std::string letter = words.substr(i, end - i);
    if (letter != " " && letter != "\n" && seen.insert(letter).second) letters.push_back(std::move(letter));
    i = end;
  }
  return letters;
}

// The next `count` letters drawn once with the text's settings into a scratch list, the text's own
// words put back after.
void ShopWarmUp::Warm(Pending& pending, std::size_t count) {
  eng::ui::Text& text = *pending.text;
  eng::ui::Canvas* canvas = eng::ui::Canvas::of(text.object());
  std::string letters;
  for (std::size_t i = 0; i < count; ++i) letters += pending.letters[pending.done + i];
  pending.done += count;
  if (!canvas || letters.empty()) return;
  const std::string kept = text.text();
  eng::ui::DrawList scratch;
  eng::ui::Painter painter(scratch);
  text.setText(letters);
  text.draw(painter, canvas->fonts(), kRoom, canvas->scaleFactor());
  text.setText(kept);
}

}  // namespace Tarnwick::Views
