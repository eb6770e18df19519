// Writes a framebuffer as a PNG picture in the PC colours, pixel for pixel,
// so a person can look at what was drawn.
#pragma once
#include <filesystem>
#include <string>

#include "platform/framebuffer.h"

namespace spokepad {

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const Framebuffer& frame, const std::filesystem::path& path);

// The PNG file's bytes, for a caller that writes them its own way. Throws
// std::runtime_error for an empty picture.
std::string EncodePng(const Framebuffer& frame);

}  // namespace spokepad
