/*
 * Writes a framebuffer as a palette PNG through libpng, either to a file or into a string.
 * WritePng and EncodePng both refuse empty frames and go through Write, which turns the frame into
 * an IndexedPicture and hands its row pointers and palette to WriteIndexedPng. A libpng error
 * comes back from there as false, and the two public functions turn it into an exception.
 */
#include "linux/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc_palette.h"
#include "platform/runtime_error.h"

namespace spokepad {

namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};

// The io pointer is the string given to png_set_write_fn; libpng calls this repeatedly, so each
// piece is added at the end.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// libpng reports failures by longjmp; nothing with a destructor lives in this
// function, so the jump skips no clean-up. Writes to `file`, or appends to
// `bytes` when `file` is null.
bool WriteIndexedPng(FILE* file, std::string* bytes, png_uint_32 width, png_uint_32 height,
                     png_bytep* rows, png_colorp palette, int paletteSize) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns zero at first; a later libpng error jumps back here with a nonzero value, so a
  // failed encoding and a missing info structure share one clean-up.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  if (file != nullptr)
    png_init_io(png, file);
  else
    png_set_write_fn(png, bytes, AppendToString, FlushNothing);
  // At eight bits a pixel, each byte of a row is one palette index, so rows go to libpng without
  // packing.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, paletteSize);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The picture as rows of palette indices, with the palette of the PC colours.
struct IndexedPicture {
  explicit IndexedPicture(const Framebuffer& frame) : pixels(frame.pixels.size()) {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = ShownColour(frame, frame.pixels[i]);
    rows.resize(static_cast<size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y) {
      // The row pointers lead into pixels, so that vector must keep its size and place while rows
      // is in use.
      rows[y] = pixels.data() + static_cast<size_t>(y) * frame.width;
    }
    for (size_t i = 0; i < kPcColours.size(); ++i) {
      palette[i] = {kPcColours[i].r, kPcColours[i].g, kPcColours[i].b};
    }
  }
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  png_color palette[kPcColours.size()];
};

bool Write(const Framebuffer& frame, FILE* file, std::string* bytes) {
  // The picture's vectors live in this frame, outside the reach of the longjmp, and are released
  // normally after success or failure.
  IndexedPicture picture(frame);
  return WriteIndexedPng(file, bytes, static_cast<png_uint_32>(frame.width),
                         static_cast<png_uint_32>(frame.height), picture.rows.data(),
                         picture.palette, static_cast<int>(kPcColours.size()));
}

}  // namespace

void WritePng(const Framebuffer& frame, const std::filesystem::path& path) {
  // Checked before fopen, so an empty picture neither creates a file nor truncates an existing
  // one.
  if (frame.width <= 0 || frame.height <= 0) {
    throw std::runtime_error("cannot write an empty picture to " + path.string());
  }
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot create " + path.string());
  bool written = Write(frame, file.get(), nullptr);
  // Some bytes may still sit in the stdio buffer after libpng finishes; flushing now brings out an
  // error such as a full disk while it can still be reported.
  if (!written || std::fflush(file.get()) != 0 || std::ferror(file.get()) != 0) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::string EncodePng(const Framebuffer& frame) {
  if (frame.width <= 0 || frame.height <= 0) throw std::runtime_error("an empty picture");
  std::string bytes;
  // A failure partway can leave the start of a PNG in bytes; the exception keeps it from reaching
  // the caller.
  if (!Write(frame, nullptr, &bytes))
    throw DeviceFailure(rte::kDeviceWriteFault, "the PNG encoder",
                        "libpng could not encode the picture");
  return bytes;
}

}  // namespace spokepad
