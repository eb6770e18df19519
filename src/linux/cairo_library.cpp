/*
 * Opens the cairo library at run time and fills a table of function pointers by looking up each
 * symbol by name. The result is either the complete table or a text saying what went wrong, so a
 * caller never receives a table with gaps.
 */
#include "linux/cairo_library.h"

#include <cairo-pdf.h>  // the functions looked up, typed as the table holds them
#include <cairo.h>

#include "platform/loaded_library.h"

namespace spokepad {

std::variant<CairoLibrary, std::string> OpenCairoLibrary(const char* libraryName) {
  LoadedLibrary library(libraryName, "the PDF drawing library");
  CairoLibrary lib;
  // The chain stops at the first step that fails, so no symbol is looked up in a library that did
  // not open.
  const bool found =
      library.opened() &&
      library.Find("cairo_pdf_surface_create_for_stream", lib.pdfSurfaceCreateForStream) &&
      library.Find("cairo_pdf_surface_set_metadata", lib.pdfSurfaceSetMetadata) &&
      library.Find("cairo_surface_finish", lib.surfaceFinish) &&
      library.Find("cairo_surface_status", lib.surfaceStatus) &&
      library.Find("cairo_surface_destroy", lib.surfaceDestroy) &&
      library.Find("cairo_create", lib.create) && library.Find("cairo_destroy", lib.destroy) &&
      library.Find("cairo_status", lib.status) &&
      library.Find("cairo_status_to_string", lib.statusToString) &&
      library.Find("cairo_set_source_rgb", lib.setSourceRgb) &&
      library.Find("cairo_select_font_face", lib.selectFontFace) &&
      library.Find("cairo_set_font_size", lib.setFontSize) &&
      library.Find("cairo_set_font_matrix", lib.setFontMatrix) &&
      library.Find("cairo_font_extents", lib.fontExtents) &&
      library.Find("cairo_move_to", lib.moveTo) && library.Find("cairo_show_text", lib.showText) &&
      library.Find("cairo_show_page", lib.showPage);
  // A library without every function cannot make the PDF.
  if (!found) return library.problem();
  // The table holds bare addresses inside the library, which are good only while it stays loaded.
  library.Keep();
  return lib;
}

}  // namespace spokepad
