/*
 * Checks how the bytes of the printer file become a PrinterSetup: the first line gives the page
 * codes, the second is kept beside them, and later lines are ignored. The table tests the parsing
 * on byte strings alone. The other tests put a file in the rig's data folder, or none, and look at
 * what LoadPrinterSetup leaves in the context.
 */
#include "reports/printer_setup_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::TestRig;

struct SetupCase {
  const char* name;
  std::string bytes;
  std::string pageCodes;
  std::string secondLine;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const SetupCase& c, std::ostream* os) {
  *os << c.name;
}

class ParsePrinterSetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(ParsePrinterSetupTest, ReadsTheFirstTwoLines) {
  PrinterSetup setup = ParsePrinterSetup(GetParam().bytes);
  // Holds for every case, the empty text included: only a missing file means no printer.
  EXPECT_TRUE(setup.printerDefined);
  EXPECT_EQ(setup.pageCodes, GetParam().pageCodes);
  EXPECT_EQ(setup.secondLine, GetParam().secondLine);
}

std::string Repeat(char c, size_t n) {
  return std::string(n, c);
}

// A carriage return ends a line and takes one line feed after it along; any other line feed is
// part of a line. Byte 1A ends the whole text. A line keeps 255 bytes and the rest is skipped up
// to its end, so of 300 the last 45 are dropped and B is still the second line. The case with a
// zero byte gives its length, 8, since a plain literal would stop at the zero.
INSTANTIATE_TEST_SUITE_P(
    Files, ParsePrinterSetupTest,
    ::testing::Values(
        SetupCase{"empty", "", "", ""},
        SetupCase{"one_line",
                  "\x1b"
                  "E\r\n",
                  "\x1b"
                  "E",
                  ""},
        SetupCase{"one_line_without_end",
                  "\x1b"
                  "E",
                  "\x1b"
                  "E",
                  ""},
        SetupCase{"two_lines_and_more", "A\r\nB\r\nC\r\n", "A", "B"},
        SetupCase{"carriage_returns_alone", "A\rB\r", "A", "B"},
        SetupCase{"line_feed_alone_belongs_to_the_line", "A\nB\r\nC", "A\nB", "C"},
        SetupCase{"second_line_feed_belongs_to_the_next_line", "A\r\n\nB\r\n", "A", "\nB"},
        SetupCase{"empty_first_line", "\r\nB\r\n", "", "B"},
        SetupCase{"control_bytes_pass", std::string("\x1b&l1O\x00\x0c\xff", 8) + "\r\n",
                  std::string("\x1b&l1O\x00\x0c\xff", 8), ""},
        SetupCase{"end_of_file_byte_ends_the_text", "A\x1a\r\nB\r\n", "A", ""},
        SetupCase{"end_of_file_byte_in_second_line",
                  "A\r\nB\x1a"
                  "C",
                  "A", "B"},
        SetupCase{"line_of_255_kept_whole", Repeat('x', 255) + "\r\nB", Repeat('x', 255), "B"},
        SetupCase{"line_of_300_cut_and_rest_skipped", Repeat('x', 255) + Repeat('y', 45) + "\r\nB",
                  Repeat('x', 255), "B"},
        SetupCase{"long_second_line_cut", "A\r\n" + Repeat('z', 400), "A", Repeat('z', 255)}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

TEST(LoadPrinterSetupTest, NoFileMeansNoPrinter) {
  TestRig rig;
  // Codes from an earlier load must not outlive a load that finds no file.
  rig.ctx.printerSetup.pageCodes = "left over";
  LoadPrinterSetup(rig.ctx);
  EXPECT_FALSE(rig.ctx.printerSetup.printerDefined);
  EXPECT_EQ(rig.ctx.printerSetup.pageCodes, "");
  EXPECT_EQ(rig.ctx.printerSetup.secondLine, "");
}

TEST(LoadPrinterSetupTest, AnEmptyFileDefinesAPrinterWithoutCodes) {
  TestRig rig;
  rig.WriteFile("PRINTER.SP", "");
  LoadPrinterSetup(rig.ctx);
  EXPECT_TRUE(rig.ctx.printerSetup.printerDefined);
  EXPECT_EQ(rig.ctx.printerSetup.pageCodes, "");
}

TEST(LoadPrinterSetupTest, FindsTheFileInAnySpelling) {
  TestRig rig;
  rig.WriteFile("printer.sp", "\x1b(s16.6H\r\nsecond\r\n");
  LoadPrinterSetup(rig.ctx);
  EXPECT_TRUE(rig.ctx.printerSetup.printerDefined);
  EXPECT_EQ(rig.ctx.printerSetup.pageCodes, "\x1b(s16.6H");
  EXPECT_EQ(rig.ctx.printerSetup.secondLine, "second");
}

TEST(LoadPrinterSetupTest, AnUnreadableFileBringsUpTheProblemBoxUntilItCanBeRead) {
  TestRig rig;
  rig.WriteFile("PRINTER.SP", "codes\r\n");
  ::chmod(rig.PathOf("PRINTER.SP").c_str(), 0000);
  // Each key makes the loader try again. The first try after a key fails too; the mode is restored
  // just before the second key, so the next try succeeds.
  rig.console.Key('x');  // still unreadable after the first key
  rig.console.Then([&] { ::chmod(rig.PathOf("PRINTER.SP").c_str(), 0644); }).Key('y');
  LoadPrinterSetup(rig.ctx);
  // One screen is recorded for each key, so the box was up twice.
  ASSERT_EQ(rig.console.screensAtEvents.size(), 2u);
  for (const CellScreen& s : rig.console.screensAtEvents) {
    // Columns 30 to 50 are exactly the 21 characters of the message.
    EXPECT_EQ(s.RowText(11, 30, 50), "can't open printer.sp");
    EXPECT_EQ(s.At(1, 1).bg, 4);
  }
  EXPECT_TRUE(rig.ctx.printerSetup.printerDefined);
  EXPECT_EQ(rig.ctx.printerSetup.pageCodes, "codes");
}

}  // namespace
}  // namespace spokepad
