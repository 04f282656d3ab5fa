/*
 * Reads the current framebuffer back as RGBA bytes, turns its rows over, makes it opaque and has
 * stb_image_write store it as a PNG.
 */
#include "platform/desktop/screenshot.h"

#include <stb_image_write.h>
#include <cstring>
#include <vector>
#include "platform/desktop/gl_common.h"

namespace hm::desktop {

bool writeScreenshot(const std::string& path, int width, int height, std::string& error) {
  // Turned away before the casts below, where a negative size would become a huge unsigned one.
  if (width <= 0 || height <= 0) {
    error = "nothing to capture";
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom to top, PNG rows top to bottom; the image is opaque.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                &pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
  // Alpha is byte 3 of each pixel; what blending left there would otherwise show as transparency
  // in the image.
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
    error = "cannot write screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace hm::desktop
