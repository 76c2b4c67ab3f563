#include "app/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/backends/gles3/Gl.h"

namespace app {

bool writeScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no pixels";
    return false;
  }
  const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
  std::vector<std::uint8_t> pixels(w * h * 4);
  while (glGetError() != GL_NO_ERROR) {
  }  // earlier errors are not this read's
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) {
    error = "the frame could not be read back";
    return false;
  }
  // GL's rows start at the bottom, a PNG's at the top; the alpha of the frame is meaningless.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (std::size_t y = 0; y < h; ++y) std::memcpy(&flipped[(h - 1 - y) * w * 4], &pixels[y * w * 4], w * 4);
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, flipped.data(), size.x * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace app
