// Where the frame goes inside a pixel image: enlarged by whole factors only,
// centred, pixel for pixel at full size, scaled to fit when the window is
// smaller; black all around.
#include "terminal/pixel_picture.h"

#include <gtest/gtest.h>

#include "linux/palette_png.h"
#include "support/sixel_decoder.h"
#include "terminal/sixel_encoder.h"

namespace spokepad::test {
namespace {

struct PlacementCase {
  const char* name;
  int frameWidth;
  int frameHeight;
  int imageWidth;
  int imageHeight;
  PicturePlacement want;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, WholeFactorsCentred) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(PlacePicture(c.frameWidth, c.frameHeight, c.imageWidth, c.imageHeight), c.want);
}

// A factor of 0 marks a picture scaled to fit instead of enlarged by whole factors. In 1300x980
// the factor is 2, giving 1280x960 and margins of 20 / 2 = 10; odd remainders round down, as (1279
// - 640) / 2 = 319. In 640x384 the height decides: 384 * 4 / 3 = 512 wide, leaving 64 at the left.
INSTANTIATE_TEST_SUITE_P(
    Windows, Placement,
    ::testing::Values(
        // {x, y, width, height, factorX, factorY}
        PlacementCase{"ExactlyTheFrame", 640, 480, 640, 480, {0, 0, 640, 480, 1, 1}},
        PlacementCase{"JustShortOfDouble", 640, 480, 1279, 959, {319, 239, 640, 480, 1, 1}},
        PlacementCase{"DoubleWithRoomAround", 640, 480, 1300, 980, {10, 10, 1280, 960, 2, 2}},
        PlacementCase{"WideWindowHeightDecides", 640, 480, 1920, 1000, {320, 20, 1280, 960, 2, 2}},
        PlacementCase{"TallWindowWidthDecides", 640, 480, 1000, 1500, {180, 510, 640, 480, 1, 1}},
        PlacementCase{"ThreeTimes", 640, 480, 2000, 1500, {40, 30, 1920, 1440, 3, 3}},
        // xterm of 80x25 cells of 8x16 with the last row free.
        PlacementCase{"SmallerKeepsFourToThree", 640, 480, 640, 384, {64, 0, 512, 384, 0, 0}},
        PlacementCase{"SmallerWideWindow", 640, 480, 600, 408, {28, 0, 544, 408, 0, 0}},
        PlacementCase{"SmallerTallWindow", 640, 480, 400, 900, {0, 300, 400, 300, 0, 0}},
        // Tall pixels: whole factors that come near 4:3, else a 4:3 fit.
        PlacementCase{"HerculesTwoByThree", 720, 348, 1500, 1100, {30, 28, 1440, 1044, 2, 3}},
        PlacementCase{"HerculesNoWholeFit", 720, 348, 1000, 800, {0, 25, 1000, 750, 0, 0}},
        PlacementCase{"CgaTwoByFive", 640, 200, 1300, 1000, {10, 0, 1280, 1000, 2, 5}},
        PlacementCase{"NoImage", 640, 480, 0, 0, {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two corner pixels show up a picture that is shifted or cut off by even one pixel.
Framebuffer Lines() {
  Framebuffer f;
  f.Resize(640, 480);
  for (int x = 0; x < 640; ++x) f.Set(x, 429, 9);    // a scale line
  // Drawn after the scale line and down to row 429, so the pixel where they cross, (333, 429),
  // ends up 4 and not 9.
  for (int y = 100; y < 430; ++y) f.Set(333, y, 4);  // a bar's edge
  f.Set(0, 0, 15);
  f.Set(639, 479, 14);
  return f;
}

TEST(Composition, FullSizeIsTheFramePixelForPixel) {
  const Framebuffer f = Lines();
  EXPECT_EQ(ComposePixelImage(f, 640, 480), f.pixels);
}

TEST(Composition, EnlargedEachPixelIsAnEvenBlockWithBlackAround) {
  const Framebuffer f = Lines();
  const int w = 1300;
  const int h = 980;
  const std::vector<uint8_t> image = ComposePixelImage(f, w, h);
  auto at = [&](int x, int y) { return image[static_cast<size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The bounds are tested first, so the frame is read only at valid places: x = 10 and 11 both
      // give column 0, and x = 1289 gives (1289 - 10) / 2 = 639, the last one.
      const bool inside = x >= 10 && x < 1290 && y >= 10 && y < 970;
      const uint8_t want = inside ? f.At((x - 10) / 2, (y - 10) / 2) : 0;
      ASSERT_EQ(at(x, y), want) << x << "," << y;
    }
  }
}

TEST(Composition, TwoColourFramesShowLitPixelsWhite) {
  Framebuffer f;
  f.Resize(720, 348);
  f.twoColour = true;
  f.Set(3, 3, 1);
  // 1440x1044 is exactly 2 by 3 times the frame, with no margin, so pixel (3, 3) starts at column
  // 6, row 9.
  const std::vector<uint8_t> image = ComposePixelImage(f, 1440, 1044);
  EXPECT_EQ(image[static_cast<size_t>(3 * 3) * 1440 + 3 * 2], 15);
}

TEST(PixelEncoding, SixelCoversTheLayoutAndPlacesThePictureInIt) {
  const Framebuffer f = Lines();
  // 100x31 cells of 13x32: 1300 x 992 pixels, 1300 x 990 in whole bands.
  PictureLayout layout;
  // Filled in by hand so that the expected positions don't depend on the layout code. The height
  // must be a multiple of six, the rows in a sixel band: 990 = 165 * 6.
  layout.col = 0;
  layout.row = 0;
  layout.cols = 100;
  layout.rows = 31;
  layout.pixelWidth = 1300;
  layout.pixelHeight = 990;
  const std::string out = EncodePixelPicture(f, PictureForm::Sixel, layout, EncodePalettePng);
  // The layout counts cells from 0, the cursor sequence from 1.
  ASSERT_TRUE(out.starts_with("\x1b[1;1H"));
  const DecodedSixel d = DecodeSixel(out);
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.width, 1300);
  ASSERT_EQ(d.height, 990);
  // Decoded colours as PC colour numbers through the palette.
  auto pc = [&](int x, int y) {
    const std::array<int, 3> rgb = d.palette.at(d.At(x, y));
    for (int c = 0; c < 16; ++c) {
      // Sixel palettes hold colours in percent, so the PC colours are converted the same way
      // before comparing.
      if (rgb == std::array<int, 3>{SixelPercent(kPcColours[c].r), SixelPercent(kPcColours[c].g),
                                    SixelPercent(kPcColours[c].b)}) {
        return c;
      }
    }
    // Matches no PC colour, so a palette entry that is none of the sixteen fails the expectations
    // below.
    return -1;
  };
  const int x0 = 10;
  const int y0 = 15;  // (990 - 960) / 2
  EXPECT_EQ(pc(x0 - 1, y0), 0);
  EXPECT_EQ(pc(x0, y0), 15);
  EXPECT_EQ(pc(x0 + 1, y0 + 1), 15);
  EXPECT_EQ(pc(x0 + 2, y0), 0);
  // The frame's last pixel covers offsets 1278 and 1279 across, 958 and 959 down; one column
  // further is margin.
  EXPECT_EQ(pc(x0 + 1279, y0 + 959), 14);
  EXPECT_EQ(pc(x0 + 1280, y0 + 959), 0);
  for (int y = 0; y < 990; ++y) {
    // Frame row 429 lands on image rows 873 and 874. Column x0 + 50 shows frame column 25, clear
    // of the red edge and the corners, and comparing for equality also catches the line's colour
    // on any other row.
    const bool line = y == y0 + 2 * 429 || y == y0 + 2 * 429 + 1;
    ASSERT_EQ(pc(x0 + 50, y) == 9, line) << y << ": the scale line two rows thick";
  }
  EXPECT_EQ(d.palette.size(), 5u) << "black, light blue, red, yellow, white";
}

}  // namespace
}  // namespace spokepad::test
