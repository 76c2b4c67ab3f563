#include "engine/ui/Utf8.h"

namespace eng::ui {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, smallest = 0x10000;
    } else {
      out.push_back(kReplacementCharacter);  // a stray continuation byte or an impossible lead
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    for (; j < n && j <= i + static_cast<std::size_t>(extra); ++j) {
      if ((bytes[j] & 0xC0) != 0x80) break;
      cp = (cp << 6) | (bytes[j] & 0x3F);
    }
    if (j != i + 1 + static_cast<std::size_t>(extra)) {
      // Cut short: the bytes read so far stand for one broken character; the next lead starts afresh.
      out.push_back(kReplacementCharacter);
      i = j;
      continue;
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    out.push_back(cp < smallest || surrogate || cp > 0x10FFFF ? kReplacementCharacter : cp);
    i = j;
  }
  return out;
}

}  // namespace eng::ui
