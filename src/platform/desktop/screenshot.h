#pragma once
// Saving what is on screen.
#include <string>

namespace hm::desktop {

// Reads the current GL framebuffer (call before the swap) and writes it as a PNG.
// False with a one-line `error` when the file cannot be written.
bool writeScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace hm::desktop
