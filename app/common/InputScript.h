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
  std::vector<PointerEvent> events;  // sorted by frame, stable

  // Parses the text; on a bad line, nullopt and `error` names the line and the problem.
  static std::optional<InputScript> parse(const std::string& text, std::string& error);
  static std::optional<InputScript> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace app
