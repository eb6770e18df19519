// The report as a PDF of our own making: 132 columns of a monospaced font on
// a landscape sheet, the text drawn as text with the font embedded and its
// map back to Unicode, so that the printed report can be searched and its
// text copied. A line holding a form feed starts a new sheet, as it does on a
// printer; a sheet that is full goes on to the next.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace spokepad {

enum class PaperSize { A4, Letter };

// Where the report's characters stand on a landscape sheet, in points: the
// sheet, its margin on every side, and the cell of one character, 132 of
// which fill the width inside the margins and 62 lines its height.
struct PdfSheetLayout {
  double width;
  double height;
  double margin;
  double columnWidth;
  double linePitch;
};

PdfSheetLayout PdfSheetLayoutOf(PaperSize paper);

// The sheet that the print service's media name stands for: Letter for the
// North American letter sizes, A4 otherwise.
PaperSize PaperSizeOfMedia(std::string_view media);

// The report's lines (PC characters, without line ends) as the sheets of the
// PDF hold them: UTF-8, one sheet per printed page, a full sheet going on to
// the next, and no control byte left in the text.
std::vector<std::vector<std::string>> PdfSheetsOfLines(const std::vector<std::string>& pcLines);

// The lines of a job's bytes (CR LF or LF line ends).
std::vector<std::string> LinesOfJob(std::string_view bytes);

// The PDF's bytes. Throws std::runtime_error, with the library's words, when
// it cannot be made (the drawing library missing, a font-less system).
std::string ReportPdf(const std::vector<std::string>& pcLines, PaperSize paper);

}  // namespace spokepad
