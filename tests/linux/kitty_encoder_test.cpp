// Kitty images read back: the chunks joined, base64 and zlib undone, give
// the PC colour of every pixel sent, and the control data the image's size
// and cells.
#include "linux/kitty_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "linux/pixel_picture.h"
#include "platform/pc_colours.h"

namespace spokepad::test {
namespace {

// What Decode recovers from an escape stream. An empty rgb stands for data that did not inflate to
// the expected size, while framing errors go to chunksWellFormed, so a test can tell the two
// apart.
struct KittyImage {
  std::string control;  // the first chunk's keys
  std::vector<uint8_t> rgb;
  bool chunksWellFormed = true;
};

// Shifts six bits per character into bits and takes a byte out whenever eight are waiting. For
// "TWFu", T (19) and W (22) make 1238 with count 12; count drops to 4 and 1238 >> 4 is 77, the
// letter M. The cast cuts off bits that were already sent out.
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

KittyImage Decode(const std::string& bytes, size_t rawSize) {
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
    // A chunk that follows the one marked m=0, or a payload above 4096 characters, breaks the
    // framing; decoding goes on so that the pixels can still be compared.
    if (last || end - semicolon - 1 > 4096) image.chunksWellFormed = false;
    last = keys.find("m=0") != std::string::npos;
    payload += bytes.substr(semicolon + 1, end - semicolon - 1);
    at = end + 2;
  }
  // Also catches a stream with no chunk at all, as last then keeps its initial false.
  if (!last) image.chunksWellFormed = false;
  const std::vector<uint8_t> packed = FromBase64(payload);
  image.rgb.resize(rawSize);
  uLongf size = rawSize;
  // size goes in as the room in rgb and comes back as the bytes written, so a short result is
  // caught as well as a zlib error.
  if (uncompress(image.rgb.data(), &size, packed.data(), packed.size()) != Z_OK ||
      size != rawSize) {
    image.rgb.clear();
  }
  return image;
}

TEST(KittyImages, DecodeToThePcColourOfEveryPixel) {
  Framebuffer f;
  f.Resize(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) f.Set(x, y, static_cast<uint8_t>((x / 7 + y / 5) % 16));
  }
  // Enlarged twice with a black margin, in many chunks.
  const int w = 1300;
  // Twice 640x480 is 1280x960, which leaves 20 pixels over each way; 130x49 cells make a cell
  // 10x20 pixels.
  const int h = 980;
  const std::vector<uint8_t> colours = ComposePixelImage(f, w, h);
  const KittyImage image = Decode(EncodeKitty(colours, w, h, 130, 49), size_t(w) * h * 3);
  EXPECT_TRUE(image.chunksWellFormed);
  EXPECT_NE(image.control.find("f=24"), std::string::npos);
  EXPECT_NE(image.control.find("s=1300,v=980,c=130,r=49"), std::string::npos);
  EXPECT_NE(image.control.find("q=2"), std::string::npos) << "no replies to read as keys";
  ASSERT_EQ(image.rgb.size(), size_t(w) * h * 3);
  for (size_t i = 0; i < colours.size(); ++i) {
    const Rgb& want = kPcColours[colours[i]];
    ASSERT_EQ((Rgb{image.rgb[3 * i], image.rgb[3 * i + 1], image.rgb[3 * i + 2]}), want) << i;
  }
}

}  // namespace
}  // namespace spokepad::test
