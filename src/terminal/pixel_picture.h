// Pixel pictures (sixel, kitty). The image covers every cell the picture may
// use, black where the picture is not, so the terminal's own background
// shows nowhere around it. Inside, the picture keeps the 4:3 shape of the
// PC's screen: a window with room for the frame or more enlarges it by a
// whole factor only (each frame pixel a block of equal size, so every line
// keeps one thickness), centred; a smaller window scales it to fit, the
// small texts drawn anew with their own glyphs (crisp_texts.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "terminal/kitty_encoder.h"
#include "terminal/picture_form.h"
#include "terminal/picture_layout.h"

namespace spokepad {

// Where the frame goes inside an image, in the image's pixels.
struct PicturePlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Image pixels per frame pixel across and down, when the frame is enlarged
  // by whole factors (1 and 1: pixel for pixel); 0 when it is scaled to fit.
  int factorX = 0;
  int factorY = 0;
  bool operator==(const PicturePlacement&) const = default;
};

PicturePlacement PlacePicture(int frameWidth, int frameHeight, int imageWidth, int imageHeight);

// The PC colour of every pixel of the picture itself, p.width x p.height,
// as `p` (PlacePicture's answer for the frame) places it.
std::vector<uint8_t> ComposePicture(const Framebuffer& frame, const PicturePlacement& p);

// The PC colour of every pixel of an image of imageWidth x imageHeight
// showing the frame as PlacePicture places it.
std::vector<uint8_t> ComposePixelImage(const Framebuffer& frame, int imageWidth, int imageHeight);

// The bytes that show the frame as a sixel or kitty image laid out as
// `layout` says, the cursor placed first; `packPng` packs a kitty image.
std::string EncodePixelPicture(const Framebuffer& frame, PictureForm form,
                               const PictureLayout& layout, PalettePngPacker packPng);

}  // namespace spokepad
