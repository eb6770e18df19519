#include "linux/report_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "linux/cairo_library.h"
#include "platform/pc_charset.h"
#include "platform/utf8.h"

namespace spokepad {

namespace {

constexpr int kColumns = 132;
// The text report's printed page (title, blank, two heading lines, the rule
// and 56 rides) and a line to spare, on one sheet.
constexpr int kLinesPerSheet = 62;
constexpr double kMargin = 18.0;  // points, a quarter of an inch
constexpr char kFormFeed = '\f';

// One PC character as UTF-8; control bytes leave nothing.
void AppendPrintable(std::string& text, char c) {
  const auto byte = static_cast<uint8_t>(c);
  if (byte < 0x20 || byte == 0x7f) return;
  AppendUtf8(text, UnicodeOfPcChar(byte));
}

// The library, opened on the first PDF and kept for the process.
const CairoLibrary& Cairo() {
  static const std::variant<CairoLibrary, std::string> opened = OpenCairoLibrary(kCairoLibraryName);
  if (const auto* problem = std::get_if<std::string>(&opened)) throw std::runtime_error(*problem);
  return std::get<CairoLibrary>(opened);
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void ThrowOnFailure(const CairoLibrary& lib, cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("the PDF could not be made: ") +
                             lib.statusToString(status));
}

}  // namespace

PdfSheetLayout PdfSheetLayoutOf(PaperSize paper) {
  const bool letter = paper == PaperSize::Letter;
  const double width = letter ? 792.0 : 841.89;
  const double height = letter ? 612.0 : 595.28;
  return {width, height, kMargin, (width - 2 * kMargin) / kColumns,
          (height - 2 * kMargin) / kLinesPerSheet};
}

PaperSize PaperSizeOfMedia(std::string_view media) {
  const bool letter = media.starts_with("na_letter") || media == "Letter" || media == "letter";
  return letter ? PaperSize::Letter : PaperSize::A4;
}

std::vector<std::vector<std::string>> PdfSheetsOfLines(const std::vector<std::string>& pcLines) {
  std::vector<std::vector<std::string>> sheets(1);
  for (const std::string& line : pcLines) {
    std::string text;
    for (char c : line) {
      if (c == kFormFeed) {
        // What stood before the form feed ends its sheet.
        if (!text.empty()) sheets.back().push_back(text);
        text.clear();
        if (!sheets.back().empty()) sheets.emplace_back();
        continue;
      }
      AppendPrintable(text, c);
    }
    if (line.find(kFormFeed) != std::string::npos && text.empty()) continue;
    if (static_cast<int>(sheets.back().size()) >= kLinesPerSheet) sheets.emplace_back();
    sheets.back().push_back(text);
  }
  if (sheets.size() > 1 && sheets.back().empty()) sheets.pop_back();
  return sheets;
}

std::vector<std::string> LinesOfJob(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::string ReportPdf(const std::vector<std::string>& pcLines, PaperSize paper) {
  const CairoLibrary& lib = Cairo();
  const PdfSheetLayout sheet = PdfSheetLayoutOf(paper);
  std::string pdf;
  std::unique_ptr<cairo_surface_t, decltype(lib.surfaceDestroy)> surface(
      lib.pdfSurfaceCreateForStream(AppendToString, &pdf, sheet.width, sheet.height),
      lib.surfaceDestroy);
  ThrowOnFailure(lib, lib.surfaceStatus(surface.get()));
  lib.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "SPOKEPAD report");
  std::unique_ptr<cairo_t, decltype(lib.destroy)> cr(lib.create(surface.get()), lib.destroy);
  // The family is found through fontconfig; the library embeds the glyphs
  // used with their Unicode map.
  lib.selectFontFace(cr.get(), "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                     CAIRO_FONT_WEIGHT_NORMAL);
  // The advance of the face measured at a large size, where hinting rounds
  // least. The face is widened to the column, so that a word's own glyphs
  // keep to the columns the words are put at, and a little lower than the
  // line, so that lines do not touch and a reader that counts lines by the
  // face's height finds a blank line where there is one.
  constexpr double kFaceOfLine = 0.95;
  constexpr double kMeasuringSize = 100.0;
  lib.setFontSize(cr.get(), kMeasuringSize);
  cairo_font_extents_t extents{};
  lib.fontExtents(cr.get(), &extents);
  const double advance = extents.max_x_advance > 0 ? extents.max_x_advance / kMeasuringSize : 0.6;
  const double height = std::min(kFaceOfLine * sheet.linePitch, sheet.columnWidth / advance);
  const cairo_matrix_t face{sheet.columnWidth / advance, 0, 0, height, 0, 0};
  lib.setFontMatrix(cr.get(), &face);
  lib.setSourceRgb(cr.get(), 0, 0, 0);
  for (const std::vector<std::string>& lines : PdfSheetsOfLines(pcLines)) {
    double baseline = sheet.margin + sheet.linePitch * 0.8;
    for (const std::string& line : lines) {
      // Each word at its own column, so that a reader of the text finds the
      // blanks between words from their places.
      size_t column = 0;
      size_t at = 0;
      while (at < line.size()) {
        if (line[at] == ' ') {
          ++column;
          ++at;
          continue;
        }
        const size_t end = std::min(line.find(' ', at), line.size());
        const std::string word = line.substr(at, end - at);
        lib.moveTo(cr.get(), sheet.margin + static_cast<double>(column) * sheet.columnWidth,
                   baseline);
        lib.showText(cr.get(), word.c_str());
        for (size_t i = at; i < end; ++i)
          if ((static_cast<uint8_t>(line[i]) & 0xc0) != 0x80) ++column;
        at = end;
      }
      baseline += sheet.linePitch;
    }
    lib.showPage(cr.get());
  }
  ThrowOnFailure(lib, lib.status(cr.get()));
  cr.reset();
  lib.surfaceFinish(surface.get());
  ThrowOnFailure(lib, lib.surfaceStatus(surface.get()));
  return pdf;
}

}  // namespace spokepad
