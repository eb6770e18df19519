// Golden frames: a hash of every pixel of a picture, kept by name in one
// committed table, so that any change to the drawing shows up as a failing
// test. SPOKEPAD_UPDATE_GOLDENS=1 records the frames instead of comparing
// (then commit the table); SPOKEPAD_PICTURES=<folder> saves each frame as a
// PNG to look at.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framebuffer.h"

namespace spokepad::test {

// 64-bit FNV-1a over the width, height, two-colour flag and pixel bytes.
uint64_t FrameHash(const Framebuffer& frame);

// Compares the frame with the table's entry of that name (or records it).
::testing::AssertionResult MatchesGoldenFrame(std::string_view name, const Framebuffer& frame);

}  // namespace spokepad::test
