/*
 * Packs the colours into a PNG, turns it into base64 and cuts that text into a run of escapes. The
 * first escape carries the picture's settings, and m=1 marks each one that has another after it.
 * The cursor must already be on the picture's cell, since nothing here moves it.
 */
#include "terminal/kitty_encoder.h"

#include <stdexcept>

namespace spokepad {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kChunk = 4096;  // the protocol's largest payload per escape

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
  // One or two bytes remain, and '=' fills the group up to four: the single byte 0x4d gives 19 and
  // 16, so "TQ==".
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

std::string EncodeKitty(const std::vector<uint8_t>& colours, int width, int height, int offsetX,
                        int offsetY, PalettePngPacker packPng) {
  if (width <= 0 || height <= 0) return {};
  if (colours.size() != static_cast<size_t>(width) * height) {
    throw std::invalid_argument("a kitty image needs one colour per pixel");
  }
  const std::string png = packPng(colours, width, height);
  const std::string data = Base64(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  std::string out;
  out.reserve(data.size() + data.size() / kChunk * 16 + 96);
  // The test at == 0 lets empty data still send one closing escape. 5000 characters go as 4096
  // with m=1, then 904 with m=0.
  for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    const bool last = at + kChunk >= data.size();
    out += "\x1b_G";
    if (at == 0) {
      out +=
          "a=T,f=100,q=2,C=1,X=" + std::to_string(offsetX) + ",Y=" + std::to_string(offsetY) + ",";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(data, at, kChunk);
    out += "\x1b\\";
    if (last) break;
  }
  return out;
}

}  // namespace spokepad
