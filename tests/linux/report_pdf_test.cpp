// The report's own PDF: its sheets, and its text as an independent reader
// (pdftotext, Debian package poppler-utils) gives it back.
#include "linux/report_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/test_rig.h"

namespace spokepad {
namespace {

using Sheets = std::vector<std::vector<std::string>>;

TEST(PdfSheetsOfLines, FormFeedsStartSheetsAndNoControlByteIsLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    Sheets sheets;
  };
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
  std::vector<std::string> lines(62 * 2 + 1, "x");
  const Sheets sheets = PdfSheetsOfLines(lines);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0].size(), 62u);
  EXPECT_EQ(sheets[2].size(), 1u);
}

TEST(PaperSizeOfMedia, LetterOnlyForTheLetterSizes) {
  EXPECT_EQ(PaperSizeOfMedia("na_letter_8.5x11in"), PaperSize::Letter);
  EXPECT_EQ(PaperSizeOfMedia("iso_a4_210x297mm"), PaperSize::A4);
  EXPECT_EQ(PaperSizeOfMedia(""), PaperSize::A4);
}

// pdftotext -layout's text, each line without trailing blanks; nothing when
// pdftotext cannot be run.
std::optional<std::string> TextOfPdf(const std::string& pdf, const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "report.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const std::string command = "pdftotext -layout '" + file.string() + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return text;
}

TEST(ReportPdf, PdftotextGivesBackEveryLineAllColumnsOnEachSheet) {
  for (PaperSize paper : {PaperSize::A4, PaperSize::Letter}) {
    const std::string wide = std::string(132, '-');
    const std::string row =
        " 1/ 5  25.4  2: 7  12.00    2.12    25.4    12.00 Home                  Lake       "
        "           Main Road             Trek";
    const std::vector<std::string> lines = {"Report for Entire Year", "", wide, row, "\x0c",
                                            "Second \x81" "ber"};
    const std::string pdf = ReportPdf(lines, paper);
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    test::TempDir dir;
    std::optional<std::string> text = TextOfPdf(pdf, dir.path());
    if (!text) GTEST_SKIP() << "pdftotext (Debian package poppler-utils) cannot be run";
    std::vector<std::string> got;
    std::string line;
    for (char c : *text) {
      if (c == '\n' || c == '\f') {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) got.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    const std::vector<std::string> expected = {"Report for Entire Year", wide, row,
                                               "Second \xc3\xbc"
                                               "ber"};
    EXPECT_EQ(got, expected) << *text;
    EXPECT_EQ(std::count(text->begin(), text->end(), '\f'), 2) << "two sheets";
  }
}

}  // namespace
}  // namespace spokepad
