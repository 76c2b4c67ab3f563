// Saves what the GL context has just drawn as a PNG: the screenshot option and the smoke tests.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>

namespace app {

// Reads `size` pixels of the current framebuffer (before the swap) and writes them top row first.
// False, with `error` saying why, when the file cannot be written.
bool writeScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error);

}  // namespace app
