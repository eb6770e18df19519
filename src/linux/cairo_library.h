// The drawing library that makes the report's PDF, opened the first time a
// PDF is made instead of when the program starts: with the font libraries it
// brings, its loading would otherwise be paid by every run.
#pragma once
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>
#include <variant>

namespace spokepad {

// The library's name as the dynamic loader finds it (its ABI version).
inline constexpr const char* kCairoLibraryName = "libcairo.so.2";

// The functions the PDF writer calls, each typed from the library's own
// header, so a call through the table is checked as a direct call would be.
struct CairoLibrary {
  decltype(&::cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream = nullptr;
  decltype(&::cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata = nullptr;
  decltype(&::cairo_surface_finish) surfaceFinish = nullptr;
  decltype(&::cairo_surface_status) surfaceStatus = nullptr;
  decltype(&::cairo_surface_destroy) surfaceDestroy = nullptr;
  decltype(&::cairo_create) create = nullptr;
  decltype(&::cairo_destroy) destroy = nullptr;
  decltype(&::cairo_status) status = nullptr;
  decltype(&::cairo_status_to_string) statusToString = nullptr;
  decltype(&::cairo_set_source_rgb) setSourceRgb = nullptr;
  decltype(&::cairo_select_font_face) selectFontFace = nullptr;
  decltype(&::cairo_set_font_size) setFontSize = nullptr;
  decltype(&::cairo_set_font_matrix) setFontMatrix = nullptr;
  decltype(&::cairo_font_extents) fontExtents = nullptr;
  decltype(&::cairo_move_to) moveTo = nullptr;
  decltype(&::cairo_show_text) showText = nullptr;
  decltype(&::cairo_show_page) showPage = nullptr;
};

// The table with every function found, or the loader's words for why not. A
// library once opened stays loaded for the rest of the process.
std::variant<CairoLibrary, std::string> OpenCairoLibrary(const char* libraryName);

}  // namespace spokepad
