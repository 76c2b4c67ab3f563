// Quoting what someone wrote in an error message: never more than a few dozen characters of it, so a
// megabyte-long word in a script or on the command line cannot flood the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// `text` in single quotes, cut after `most` bytes (not inside a UTF-8 character) with "..." marking the cut.
inline std::string quoteShort(std::string_view text, std::size_t most = 40) {
  if (text.size() <= most) return "'" + std::string(text) + "'";
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return "'" + std::string(text.substr(0, cut)) + "...'";
}

}  // namespace app
