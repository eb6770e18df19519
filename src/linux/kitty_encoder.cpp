/*
 * Turns a picture of PC colour numbers into one string for the terminal: the colours become 24-bit
 * RGB, zlib packs them, Base64 makes them printable, and the text is cut into escapes. Only the
 * first escape carries the picture's size and settings; later ones hold just the m flag and their
 * piece of the data.
 */
#include "linux/kitty_encoder.h"

#include <zlib.h>

#include <stdexcept>

#include "platform/pc_colours.h"

namespace spokepad {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kChunk = 4096;  // the protocol's largest payload per escape

// Three bytes become four characters, and a tail of one or two bytes is filled up with '='. The
// single byte 0x4D gives v = 0x4D0000, so the indices 19 and 16, and the result "TQ==".
std::string Base64(const uint8_t* data, size_t size) {
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < size; i += 3) {
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
    out += kBase64[v >> 18];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += kBase64[v & 63];
  }
  if (i < size) {
    uint32_t v = uint32_t(data[i]) << 16;
    if (i + 1 < size) v |= uint32_t(data[i + 1]) << 8;
    out += kBase64[v >> 18];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < size ? kBase64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

std::string EncodeKitty(const std::vector<uint8_t>& colours, int width, int height, int cols,
                        int rows) {
  if (width <= 0 || height <= 0) return {};
  if (colours.size() != static_cast<size_t>(width) * height) {
    throw std::invalid_argument("a kitty image needs one colour per pixel");
  }
  std::vector<uint8_t> rgb(colours.size() * 3);
  for (size_t i = 0; i < colours.size(); ++i) {
    const Rgb& c = kPcColours[colours[i] & 15];
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  // compressBound gives the worst case for the buffer; compress2 then puts the real length in
  // packedSize, and only that many bytes are encoded.
  uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()), 6) !=
      Z_OK) {
    throw std::runtime_error("zlib could not compress a picture");
  }
  const std::string data = Base64(packed.data(), packedSize);
  std::string out;
  out.reserve(data.size() + data.size() / kChunk * 16 + 96);
  // Data of 10000 characters goes out in pieces from 0, 4096 and 8192, marked m=1, m=1 and m=0.
  for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    const bool last = at + kChunk >= data.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=24,o=z,q=2,C=1,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
             ",c=" + std::to_string(cols) + ",r=" + std::to_string(rows) + ",";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(data, at, kChunk);
    out += "\x1b\\";
    if (last) break;
  }
  return out;
}

}  // namespace spokepad
