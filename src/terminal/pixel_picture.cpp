/*
 * Fits a PC frame into a terminal image near 4:3 and turns it into sixel or kitty output. One
 * placement, worked out first, decides the rest: non-zero factors lead to block copying, zero
 * factors to the scaling helpers. Sixel output carries the picture inside a full black image,
 * while kitty output carries the picture alone and moves the cursor to it. No state is kept
 * between calls, so a placement must be used with the frame size it was computed for.
 */
#include "terminal/pixel_picture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/pc_palette.h"
#include "terminal/crisp_texts.h"
#include "terminal/cursor_position.h"
#include "terminal/kitty_encoder.h"
#include "terminal/picture_colours.h"
#include "terminal/sixel_encoder.h"

namespace spokepad {

namespace {

// How far a whole-factor enlargement may stray from 4:3, in twentieths: the
// PC's non-square modes (350, 200 and 348 lines) only reach 4:3 by uneven
// whole factors, and a little off is better than lines of two thicknesses.
constexpr long long kShapeSlackTwentieths = 1;

}  // namespace

PicturePlacement PlacePicture(int frameWidth, int frameHeight, int imageWidth, int imageHeight) {
  PicturePlacement p;
  if (frameWidth <= 0 || frameHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return p;
  // Tries the widest factor first, so the first that passes is the largest. A 320x200 frame in
  // 1280x1000 takes 4 across and 5 down (3840 / 800 = 4.8, rounded), filling 1280x1000.
  for (int across = imageWidth / frameWidth; across >= 1; --across) {
    // Image rows per frame row that bring the picture nearest to 4:3.
    const long long down = RoundedRatio(3LL * across * frameWidth, 4LL * frameHeight);
    if (down < 1 || down * frameHeight > imageHeight) continue;
    const long long shapeError = std::llabs(3LL * across * frameWidth - 4LL * down * frameHeight);
    // Cross-multiplied to stay in integers: the example's error of 160 gives 3200 against a limit
    // of 4000, so it passes.
    if (20 * shapeError > kShapeSlackTwentieths * 4 * down * frameHeight) continue;
    p.factorX = across;
    p.factorY = static_cast<int>(down);
    p.width = across * frameWidth;
    p.height = static_cast<int>(down) * frameHeight;
    break;
  }
  // No whole factor fitted: take the full height, or the full width if 4:3 would overflow it. A
  // 300x300 image wants 400 across, so it gets 300x225.
  if (p.factorX == 0) {
    p.height = imageHeight;
    p.width = static_cast<int>(RoundedRatio(4LL * imageHeight, 3));
    if (p.width > imageWidth) {
      p.width = imageWidth;
      p.height = static_cast<int>(
          std::clamp<long long>(RoundedRatio(3LL * imageWidth, 4), 1, imageHeight));
    }
    p.width = std::max(p.width, 1);
  }
  p.x = (imageWidth - p.width) / 2;
  p.y = (imageHeight - p.height) / 2;
  return p;
}

std::vector<uint8_t> ComposePicture(const Framebuffer& frame, const PicturePlacement& p) {
  if (p.width <= 0 || p.height <= 0) return {};
  if (p.factorX > 0) {
    std::vector<uint8_t> picture(static_cast<size_t>(p.width) * p.height);
    for (int fy = 0; fy < frame.height; ++fy) {
      uint8_t* first = picture.data() + static_cast<size_t>(fy) * p.factorY * p.width;
      const uint8_t* source = frame.pixels.data() + static_cast<size_t>(fy) * frame.width;
      for (int fx = 0; fx < frame.width; ++fx) {
        const uint8_t colour = ShownColour(frame, source[fx]);
        uint8_t* block = first + static_cast<size_t>(fx) * p.factorX;
        for (int i = 0; i < p.factorX; ++i) block[i] = colour;
      }
      // The first image row is complete by now, so the block's other rows are plain copies of it.
      for (int r = 1; r < p.factorY; ++r)
        std::copy_n(first, p.width, first + static_cast<size_t>(r) * p.width);
    }
    return picture;
  }
  // Zero factors don't imply shrinking: 320x200 in 639x479 fails the shape test at factor 1 and is
  // scaled up to fill the image.
  const bool smaller = p.width < frame.width || p.height < frame.height;
  return smaller ? ScaleDownWithCrispTexts(frame, p.width, p.height)
                 : PictureColours(frame, p.width, p.height);
}

std::vector<uint8_t> ComposePixelImage(const Framebuffer& frame, int imageWidth, int imageHeight) {
  // Negative sizes become 0 before the cast, which would otherwise turn them into huge counts.
  std::vector<uint8_t> image(
      static_cast<size_t>(std::max(imageWidth, 0)) * static_cast<size_t>(std::max(imageHeight, 0)),
      0);
  const PicturePlacement p = PlacePicture(frame.width, frame.height, imageWidth, imageHeight);
  if (p.width == 0) return image;
  const std::vector<uint8_t> picture = ComposePicture(frame, p);
  for (int y = 0; y < p.height; ++y) {
    std::copy_n(picture.data() + static_cast<size_t>(y) * p.width, p.width,
                image.data() + static_cast<size_t>(p.y + y) * imageWidth + p.x);
  }
  return image;
}

std::string EncodePixelPicture(const Framebuffer& frame, PictureForm form,
                               const PictureLayout& layout, PalettePngPacker packPng) {
  if (layout.pixelWidth <= 0 || layout.pixelHeight <= 0) return {};
  std::string out;
  if (form == PictureForm::Kitty) {
    // The picture alone, from the cell and pixel where it starts: the
    // cells around it are black already.
    const PicturePlacement p =
        PlacePicture(frame.width, frame.height, layout.pixelWidth, layout.pixelHeight);
    // Reached only for an empty frame; the sixel branch sends an all-black image in that case.
    if (p.width == 0) return {};
    const int cw = std::max(layout.cellWidth, 1);
    const int ch = std::max(layout.cellHeight, 1);
    // The offset splits into whole cells and leftover pixels: x = 25 with 10-pixel cells moves 2
    // columns, then 5 pixels.
    out = CursorTo(layout.row + p.y / ch, layout.col + p.x / cw);
    out += EncodeKitty(ComposePicture(frame, p), p.width, p.height, p.x % cw, p.y % ch, packPng);
  } else {
    const std::vector<uint8_t> image =
        ComposePixelImage(frame, layout.pixelWidth, layout.pixelHeight);
    out = CursorTo(layout.row, layout.col);
    out += EncodeSixel(image, layout.pixelWidth, layout.pixelHeight);
  }
  out += "\x1b[0m";  // the attributes curses believes in
  return out;
}

}  // namespace spokepad
