/*
 * Saves a frame as a PNG, creating the folder first if needed, and does nothing when
 * SPOKEPAD_PICTURES is unset or empty.
 */
#include "support/kept_pictures.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "linux/png_writer.h"

namespace spokepad::test {

void KeepPicture(const Framebuffer& frame, std::string_view name) {
  const char* folder = std::getenv("SPOKEPAD_PICTURES");
  if (folder == nullptr || *folder == '\0') return;
  std::filesystem::create_directories(folder);
  WritePng(frame, std::filesystem::path(folder) / (std::string(name) + ".png"));
}

}  // namespace spokepad::test
