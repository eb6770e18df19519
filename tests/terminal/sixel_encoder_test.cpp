// Sixel images read back by a strict decoder give exactly the pixels and the
// colours sent: only the colours used, each the PC colour to sixel's
// precision, every pixel painted.
#include "terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "support/sixel_decoder.h"

namespace spokepad::test {
namespace {

struct ImageCase {
  const char* name;
  int width;
  int height;
  std::function<uint8_t(int x, int y)> colour;
};

// The colour a terminal makes of a whole percent, to the nearest of 255.
int FromPercent(int percent) {
  return (percent * 255 + 50) / 100;
}

class SixelRoundTrip : public ::testing::TestWithParam<ImageCase> {};

TEST_P(SixelRoundTrip, DecodesToThePixelsAndColoursSent) {
  const ImageCase& c = GetParam();
  std::vector<uint8_t> image(static_cast<size_t>(c.width) * c.height);
  std::set<int> used;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      image[static_cast<size_t>(y) * c.width + x] = c.colour(x, y);
      used.insert(c.colour(x, y));
    }
  }
  const DecodedSixel d = DecodeSixel(EncodeSixel(image, c.width, c.height));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, c.width);
  EXPECT_EQ(d.height, c.height);
  EXPECT_EQ(d.palette.size(), used.size()) << "one register for each colour used, no more";
  EXPECT_EQ(d.definitions, static_cast<int>(used.size())) << "each defined once";
  std::map<int, int> pcOfRegister;
  for (const auto& [reg, rgb] : d.palette) {
    for (int pc : used) {
      const Rgb& want = kPcColours[pc];
      if (rgb ==
          std::array<int, 3>{SixelPercent(want.r), SixelPercent(want.g), SixelPercent(want.b)}) {
        pcOfRegister[reg] = pc;
      }
    }
  }
  ASSERT_EQ(pcOfRegister.size(), d.palette.size()) << "every register is a PC colour used";
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const int reg = d.At(x, y);
      ASSERT_GE(reg, 0) << "unpainted at " << x << "," << y;
      ASSERT_EQ(pcOfRegister[reg], c.colour(x, y)) << "at " << x << "," << y;
    }
  }
}

uint8_t Noise(int x, int y) {
  // Fixed, so a failure repeats.
  return static_cast<uint8_t>((x * 7919 + y * 104729 + (x * y) % 13) % 16);
}

// A chart-like picture: black, a white bar with a red outline, light blue
// lines across everything, yellow and red glyph-sized specks.
uint8_t ChartLike(int x, int y) {
  if (y % 43 == 11) return 9;
  if (x >= 100 && x <= 180 && y >= 60) return (x == 100 || x == 180 || y == 60) ? 4 : 15;
  if (x < 40 && (x * 3 + y) % 7 == 0) return 14;
  if (y > 200 && x % 11 == 3 && y % 3 == 0) return 4;
  return 0;
}

INSTANTIATE_TEST_SUITE_P(
    Images, SixelRoundTrip,
    ::testing::Values(ImageCase{"OnePixel", 1, 1, [](int, int) { return uint8_t(12); }},
                      ImageCase{"AllBlack", 64, 12, [](int, int) { return uint8_t(0); }},
                      ImageCase{"AllSixteenByColumn", 16, 7, [](int x, int) { return uint8_t(x); }},
                      ImageCase{"NoiseOddSize", 37, 23, Noise},
                      ImageCase{"OnePartBand", 9, 4, Noise},
                      ImageCase{"ChartLike", 320, 241, ChartLike}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SixelColours, PercentsComeBackAsThePcLevels) {
  // Sixel colours are whole percents: a third and two thirds of full
  // strength come back within one level of 85 and 170.
  for (int level : {0x00, 0x55, 0xAA, 0xFF}) {
    EXPECT_LE(std::abs(FromPercent(SixelPercent(static_cast<uint8_t>(level))) - level), 1) << level;
  }
  EXPECT_EQ(SixelPercent(0x55), 33);
  EXPECT_EQ(SixelPercent(0xAA), 67);
  EXPECT_EQ(SixelPercent(0xFF), 100);
}

TEST(SixelBytes, AnEvenAreaCostsAFewBytesABand) {
  // 80 bands of black over 640 pixels: each band one run.
  const std::vector<uint8_t> black(640 * 480, 0);
  EXPECT_LT(EncodeSixel(black, 640, 480).size(), 80u * 12 + 64);
}

TEST(SixelBytes, ThinLinesOverAnAreaCostLittleMore) {
  // A white area crossed by one light blue line in every band: the line's
  // colour is one run over the white, not the white cut around it.
  std::vector<uint8_t> image(640 * 480, 15);
  for (int y = 2; y < 480; y += 6) std::fill_n(image.begin() + y * 640, 640, 9);
  EXPECT_LT(EncodeSixel(image, 640, 480).size(), 80u * 24 + 64);
}

}  // namespace
}  // namespace spokepad::test
