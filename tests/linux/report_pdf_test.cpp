// The report's own PDF: its sheets, and its text as an independent reader
// (pdftotext, Debian package poppler-utils) gives it back.
#include "linux/report_pdf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/pdf_text.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using Sheets = std::vector<std::vector<std::string>>;

// A line that is just a form feed ends the sheet and is itself dropped, and at the very start it
// leaves no empty sheet behind: a form feed and then b give one sheet with b. An empty line is
// kept as a line.
TEST(PdfSheetsOfLines, FormFeedsStartSheetsAndNoControlByteIsLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    Sheets sheets;
  };
  // The literals are cut in two where a hex escape meets a letter that is itself a hex digit,
  // since the escape would swallow it: \x1b followed by E, \x81 followed by b. Byte 0x81 is u with
  // diaeresis in the PC set and 0xC4 the horizontal line, expected here as their UTF-8 bytes.
  const Case cases[] = {
      {"one sheet", {"Title", "", "a"}, {{"Title", "", "a"}}},
      {"a form feed's line", {"a", "\x0c", "b"}, {{"a"}, {"b"}}},
      {"a form feed at the start", {"\x0c", "b"}, {{"b"}}},
      {"control bytes dropped",
       {"a\x1b"
        "E\x07z"},
       {{"aEz"}}},
      {"PC characters as Unicode",
       {"\x81"
        "ber \xc4\xc4"},
       {{"\xc3\xbc"
         "ber \xe2\x94\x80\xe2\x94\x80"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PdfSheetsOfLines(c.lines), c.sheets);
  }
}

TEST(PdfSheetsOfLines, AFullSheetGoesOnToTheNext) {
  // 125 lines at 62 to a sheet fill two sheets and leave one line for the third. The number of
  // sheets is asserted first, as the indexing below would run past a shorter result.
  std::vector<std::string> lines(62 * 2 + 1, "x");
  const Sheets sheets = PdfSheetsOfLines(lines);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0].size(), 62u);
  EXPECT_EQ(sheets[2].size(), 1u);
}

// An empty media name falls back to A4 and not to Letter.
TEST(PaperSizeOfMedia, LetterOnlyForTheLetterSizes) {
  EXPECT_EQ(PaperSizeOfMedia("na_letter_8.5x11in"), PaperSize::Letter);
  EXPECT_EQ(PaperSizeOfMedia("iso_a4_210x297mm"), PaperSize::A4);
  EXPECT_EQ(PaperSizeOfMedia(""), PaperSize::A4);
}

// The PDF's text in pdftotext's flowing order, as a viewer's search reads
// it; nothing when pdftotext cannot be run.
std::optional<std::string> PlainTextOfPdf(const std::string& pdf,
                                          const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "searched.pdf";
  // The temporary stream closes at the end of this statement, so the whole PDF is written out
  // before pdftotext opens it.
  std::ofstream(file, std::ios::binary) << pdf;
  const std::string command = "pdftotext '" + file.string() + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  // popen succeeds even where the shell finds no pdftotext; that shows here, as a non-zero exit
  // status.
  if (pclose(pipe) != 0) return std::nullopt;
  return text;
}

TEST(ReportPdf, PdftotextGivesBackEveryLineAllColumnsOnEachSheet) {
  for (PaperSize paper : {PaperSize::A4, PaperSize::Letter}) {
    SCOPED_TRACE(paper == PaperSize::A4 ? "A4" : "Letter");
    const std::string wide = std::string(132, '-');
    // Single, double and wide blanks between words, and a last column.
    const std::string row =
        " 1/ 5  25.4  2: 7  12.00    2.12    25.4    12.00 Home                  Lake       "
        "           Main Road             Trek";
    // Ten characters, 121 blanks and Z make 132, so the Z stands in the last column.
    const std::string edges = "A  B C   D" + std::string(121, ' ') + "Z";
    const std::vector<std::string> lines = {
        "Report for Entire Year", "", wide, row, edges, "\x0c", std::string("Second \x81") + "ber"};
    const std::string pdf = ReportPdf(lines, paper);
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    test::TempDir dir;
    const PdfSheetLayout sheet = PdfSheetLayoutOf(paper);
    // 132 columns fill the sheet's width inside its margins.
    EXPECT_NEAR(132 * sheet.columnWidth + 2 * sheet.margin, sheet.width, 1e-6);
    // Rounded and not cut off, as the quotient is a floating value that may lie just under the
    // whole number.
    const auto marginColumns = static_cast<size_t>(std::lround(sheet.margin / sheet.columnWidth));
    const std::optional<test::PdfPages> pages =
        test::PdfTextPages(pdf, dir.path(), sheet.columnWidth, marginColumns);
    if (!pages) GTEST_SKIP() << "pdftotext (Debian package poppler-utils) cannot be run";
    const test::PdfPages expected = {{"Report for Entire Year", "", wide, row, edges},
                                     {"Second \xc3\xbc"
                                      "ber"}};
    EXPECT_EQ(*pages, expected);

    // A search for a route or a name finds it in the text as read.
    const std::optional<std::string> text = PlainTextOfPdf(pdf, dir.path());
    ASSERT_TRUE(text);
    for (const char* wanted : {"Main Road", "Lake",
                               "Second \xc3\xbc"
                               "ber"})
      EXPECT_NE(text->find(wanted), std::string::npos) << wanted << " in:\n" << *text;
  }
}

}  // namespace
}  // namespace spokepad
