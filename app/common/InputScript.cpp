/*
 * Reads a finger script line by line into events ordered by frame. load() vets the path, reads the
 * bytes and hands them to parse(), which stops at the first bad line and returns no partial
 * script. Both report through `error`, and load() puts the path in front of what parse() said.
 */
#include "app/common/InputScript.h"

#include <algorithm>
#include <sstream>

#include "app/common/QuoteText.h"
#include "engine/platform/AtomicFile.h"

namespace app {

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    // Cut before any word is read, so "12 up # lift" parses as "12 up" and a line with only a
    // comment counts as blank.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    long long frame = 0;
    std::string action;
    // Extraction fails alike on a blank line, a word and a number too big for long long; reading
    // the line again as text tells blank from bad.
    if (!(words >> frame)) {
      std::string rest;
      words.clear();
      if (std::istringstream(line) >> rest) {
        error = "line " + std::to_string(lineNo) + ": expected a frame number";
        return std::nullopt;
      }
      continue;  // blank line
    }
    if (frame < 1) {
      error = "line " + std::to_string(lineNo) + ": frame numbers start at 1";
      return std::nullopt;
    }
    PointerEvent event;
    event.frame = static_cast<std::uint64_t>(frame);
    if (!(words >> action) || (action != "down" && action != "up")) {
      error = "line " + std::to_string(lineNo) + ": expected 'down X Y' or 'up'";
      return std::nullopt;
    }
    event.down = action == "down";
    if (event.down && !(words >> event.position.x >> event.position.y)) {
      error = "line " + std::to_string(lineNo) + ": 'down' needs a position X Y";
      return std::nullopt;
    }
    // Leftover words are refused, so "5 up 270 480" is an error, not an "up" whose position is
    // dropped.
    std::string extra;
    if (words >> extra) {
      error = "line " + std::to_string(lineNo) + ": unexpected " + quoteShort(extra);
      return std::nullopt;
    }
    script.events.push_back(event);
  }
  // Lines may come in any order; events of the same frame keep the order they were written in.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const PointerEvent& a, const PointerEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& path, std::string& error) {
  // Asked before anything opens it: a FIFO with no writer would keep the open waiting for ever, and a
  // device such as /dev/zero never ends.
  std::error_code ec;
  // status() follows symbolic links, so a link to a regular file is accepted.
  const auto status = std::filesystem::status(path, ec);
  if (ec) {
    error = "cannot read " + path.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path.string() + " is not a regular file";
    return std::nullopt;
  }
  auto read = eng::readWholeFile(path, kMaxFileBytes);
  if (!read.bytes) {
    error = read.error;
    return std::nullopt;
  }
  auto script = parse(std::string(read.bytes->begin(), read.bytes->end()), error);
  if (!script) error = path.string() + ": " + error;
  return script;
}

}  // namespace app
