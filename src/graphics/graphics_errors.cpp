/*
 * Turns a result code into a line for the user, with a fallback for codes it has no text for.
 */
#include "graphics/graphics_errors.h"

namespace spokepad {

std::string GraphicsErrorText(int code) {
  using namespace graphics_error;
  switch (code) {
    case kOk:
      return "No error";
    case kNotInitialised:
      return "Graphics have not been initialised";
    case kNoDisplay:
      return "No graphics display found: this terminal can show no pictures";
    case kDriverNotInstalled:
      return "Graphics driver not installed";
    case kInvalidDriverImage:
      return "Invalid graphics driver image";
    case kInvalidMode:
      return "Invalid graphics mode for this driver";
    case kFailure:
      return "Graphics failure";
    case kInvalidFontImage:
      return "Invalid font image";
    case kInvalidFontNumber:
      return "Invalid font number";
    // For a code without a text the number is all there is to show: -5 gives "Graphics error -5".
    default:
      return "Graphics error " + std::to_string(code);
  }
}

}  // namespace spokepad
