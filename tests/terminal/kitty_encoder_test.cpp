// Kitty images read back: the chunks joined, base64 undone and the PNG read
// by libpng give the PC colour of every pixel sent, and the control data
// where the picture starts.
#include "terminal/kitty_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "linux/palette_png.h"
#include "platform/pc_palette.h"
#include "terminal/pixel_picture.h"

namespace spokepad::test {
namespace {

struct KittyImage {
  std::string control;  // the first chunk's keys
  std::vector<uint8_t> rgb;
  bool chunksWellFormed = true;
};

std::vector<uint8_t> FromBase64(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    bits = (bits << 6) | static_cast<uint32_t>(alphabet.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

// The PNG's pixels as red, green and blue bytes, or nothing when libpng
// cannot read it or its size differs.
std::vector<uint8_t> PngPixels(const std::vector<uint8_t>& png, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGB;
  if (int(image.width) != width || int(image.height) != height) {
    png_image_free(&image);
    return {};
  }
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

KittyImage Decode(const std::string& bytes, int width, int height) {
  KittyImage image;
  std::string payload;
  bool last = false;
  for (size_t at = bytes.find("\x1b_G"); at != std::string::npos; at = bytes.find("\x1b_G", at)) {
    const size_t semicolon = bytes.find(';', at);
    const size_t end = bytes.find("\x1b\\", at);
    if (semicolon == std::string::npos || end == std::string::npos || semicolon > end) {
      image.chunksWellFormed = false;
      break;
    }
    const std::string keys = bytes.substr(at + 3, semicolon - at - 3);
    if (image.control.empty()) image.control = keys;
    if (last || end - semicolon - 1 > 4096) image.chunksWellFormed = false;
    last = keys.find("m=0") != std::string::npos;
    payload += bytes.substr(semicolon + 1, end - semicolon - 1);
    at = end + 2;
  }
  if (!last) image.chunksWellFormed = false;
  image.rgb = PngPixels(FromBase64(payload), width, height);
  return image;
}

TEST(KittyImages, DecodeToThePcColourOfEveryPixel) {
  Framebuffer f;
  f.Resize(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) f.Set(x, y, static_cast<uint8_t>((x / 7 + y / 5) % 16));
  }
  // Enlarged twice, in many chunks; rows that repeat and rows that do not,
  // and an odd width (the last byte of a row half used).
  for (auto [w, h] : {std::pair{1280, 960}, std::pair{1281, 977}}) {
    const PicturePlacement p = PlacePicture(640, 480, w, h);
    const std::vector<uint8_t> colours = ComposePicture(f, p);
    const KittyImage image =
        Decode(EncodeKitty(colours, p.width, p.height, 3, 7, EncodePalettePng), p.width, p.height);
    EXPECT_TRUE(image.chunksWellFormed);
    EXPECT_NE(image.control.find("f=100"), std::string::npos);
    EXPECT_NE(image.control.find("X=3,Y=7"), std::string::npos);
    EXPECT_NE(image.control.find("q=2"), std::string::npos) << "no replies to read as keys";
    EXPECT_NE(image.control.find("C=1"), std::string::npos) << "the cursor stays";
    ASSERT_EQ(image.rgb.size(), colours.size() * 3);
    for (size_t i = 0; i < colours.size(); ++i) {
      const Rgb& want = kPcColours[colours[i]];
      ASSERT_EQ((Rgb{image.rgb[3 * i], image.rgb[3 * i + 1], image.rgb[3 * i + 2]}), want) << i;
    }
  }
  // A picture of one colour in a window's worth of pixels stays small.
  const std::vector<uint8_t> plain(size_t(1280) * 960, 1);
  EXPECT_LT(EncodeKitty(plain, 1280, 960, 0, 0, EncodePalettePng).size(), 4000u);
}

}  // namespace
}  // namespace spokepad::test
