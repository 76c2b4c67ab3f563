// Turns UTF-8 text into code points for the text renderer: phrases carry ü, ß, é and friends.
#pragma once

#include <string>
#include <string_view>

namespace eng::ui {

// What a broken byte sequence shows as, so damaged text stays visible instead of vanishing.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes `text`; a truncated, overlong or otherwise invalid sequence, an encoded surrogate or a value past
// U+10FFFF becomes one U+FFFD and decoding carries on with the next byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace eng::ui
