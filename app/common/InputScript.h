// A scripted finger for headless runs: pointer down and up at given frames.
// One event per line, "FRAME down X Y" or "FRAME up"; '#' starts a comment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PointerEvent {
  std::uint64_t frame = 0;  // 1-based frame number the event applies to
  bool down = false;
  glm::vec2 position{0.0f, 0.0f};
};

struct InputScript {
  // Far beyond any script a person or a test writes (a tap is a dozen bytes), as the content and
  // preference readers bound theirs.
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

  std::vector<PointerEvent> events;  // sorted by frame, stable

  // Parses the text; on a bad line, nullopt and `error` names the line and the problem, quoting at
  // most a few dozen characters of it.
  static std::optional<InputScript> parse(const std::string& text, std::string& error);
  // Reads a regular file of at most kMaxFileBytes: a device or a pipe is refused before it is opened.
  static std::optional<InputScript> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace app
