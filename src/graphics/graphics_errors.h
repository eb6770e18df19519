// Result codes of the graphics library: 0 success, negative a failure.
#pragma once
#include <string>

namespace spokepad {

namespace graphics_error {
inline constexpr int kOk = 0;
inline constexpr int kNotInitialised = -1;
inline constexpr int kNoDisplay = -2;
inline constexpr int kDriverNotInstalled = -3;
inline constexpr int kInvalidDriverImage = -4;
inline constexpr int kInvalidMode = -10;
inline constexpr int kFailure = -11;
inline constexpr int kInvalidFontImage = -13;
inline constexpr int kInvalidFontNumber = -14;
}  // namespace graphics_error

// One line for the user.
std::string GraphicsErrorText(int code);

}  // namespace spokepad
