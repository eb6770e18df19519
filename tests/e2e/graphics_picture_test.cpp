// Pictures in a real terminal (one that offers no pixel protocol, so the
// picture comes as colour block symbols): a chart is shown in place of the
// text screen, and leaving graphics brings the text screen back cell for cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/picture_cells.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"
#include "rides/ride_record.h"
#include "support/ride_maker.h"

namespace spokepad::e2e {
namespace {

constexpr int kRed = 4, kBrown = 6, kLightBlue = 9, kLightGreen = 10, kYellow = 14;

std::string Ride(int month, int day, double miles) {
  const RideRecord ride = test::MakeRide(
      {.month = month, .day = day, .bike = 1, .hours = 1, .minutes = 5, .miles = miles});
  auto bytes = ride.ToBytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

VtermTerminal::Options Diary(int cols = 80, int rows = 25) {
  VtermTerminal::Options options = VtermTerminal::Options::OfSize(cols, rows);
  options.files = {{"BICYCLES.SP", "Road\r\n"},
                   {"RIDEDATA.SP", Ride(3, 2, 12.5) + Ride(3, 9, 20) + Ride(4, 1, 31.25)}};
  return options;
}

struct Cells {
  std::vector<ShownCell> cells;
  int cols = 0;
  int rows = 0;
};

Cells Snapshot(const VtermTerminal& t, int cols, int rows) {
  Cells s{{}, cols, rows};
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) s.cells.push_back(t.CellAt(col, row));
  }
  return s;
}

// Where two screens differ, or "" when they are the same cell for cell.
std::string Difference(const Cells& a, const Cells& b) {
  for (int row = 1; row <= a.rows; ++row) {
    for (int col = 1; col <= a.cols; ++col) {
      const ShownCell& x = a.cells[static_cast<size_t>((row - 1) * a.cols + col - 1)];
      const ShownCell& y = b.cells[static_cast<size_t>((row - 1) * b.cols + col - 1)];
      if (x.ch != y.ch || x.fg != y.fg || x.bg != y.bg || x.reverse != y.reverse) {
        return "cell " + std::to_string(col) + "," + std::to_string(row) + " differs";
      }
    }
  }
  return "";
}

// A key for each chart, each time waiting for the next one drawn whole, and
// the main menu after the last.
void FinishReport(VtermTerminal& terminal) {
  for (int chart = 2; chart <= 6; ++chart) {
    const std::string before = terminal.ScreenText();
    terminal.SendKeys(" ");
    ASSERT_TRUE(terminal.WaitFor(
        "chart " + std::to_string(chart) + " drawn whole",
        [&] { return PictureShownWhole(terminal) && terminal.ScreenText() != before; }, 5000));
  }
  terminal.SendKeys(" ");
  ASSERT_TRUE(terminal.WaitFor(
      "the main menu after the charts", [&] { return MainMenuShown(terminal); }, 5000));
}

TEST(PicturesInATerminal, AChartIsShownAndTheTextScreenComesBackWhole) {
  VtermTerminal terminal(Diary());
  ASSERT_EQ(ReachMainMenu(terminal), "");
  const Cells before = Snapshot(terminal, 80, 25);

  ASSERT_EQ(ShowFirstChartOfTheYear(terminal), "");
  EXPECT_EQ(terminal.ScreenText().find("Add Ride Data"), std::string::npos);
  std::vector<int> colours = ColoursShown(terminal);
  EXPECT_GT(colours[kRed], 0) << "the red line and labels\n" << terminal.ScreenText();
  EXPECT_GT(colours[kLightBlue], 0) << "the scale lines";
  EXPECT_GT(colours[kYellow], 0) << "the scale labels";
  // The picture keeps off the last row.
  for (int col = 1; col <= 80; ++col) EXPECT_FALSE(IsBlock(terminal.CellAt(col, 25).ch)) << col;

  FinishReport(terminal);
  EXPECT_EQ(Difference(before, Snapshot(terminal, 80, 25)), "") << terminal.ScreenText();
  ASSERT_EQ(QuitFromMainMenu(terminal), "");
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

TEST(PicturesInATerminal, AResizeDrawsThePictureAgainAtTheNewSize) {
  VtermTerminal terminal(Diary(80, 25));
  ASSERT_EQ(ReachMainMenu(terminal), "");
  const Cells before = Snapshot(terminal, 80, 25);
  ASSERT_EQ(ShowFirstChartOfTheYear(terminal), "");
  const int narrow = RightmostInk(terminal);
  terminal.Resize(120, 40);
  ASSERT_TRUE(terminal.WaitFor(
      "the chart drawn again across the wider terminal",
      [&] { return PictureShownWhole(terminal) && RightmostInk(terminal) > narrow + 10; }, 3000));
  EXPECT_GT(ColoursShown(terminal)[kRed], 0);
  FinishReport(terminal);
  // Larger than 80x25: the text screen stands at the top left, whole.
  EXPECT_EQ(Difference(before, Snapshot(terminal, 80, 25)), "") << terminal.ScreenText();
}

TEST(PicturesInATerminal, TheGraphicFarewellShowsItsArcsAndThanks) {
  VtermTerminal terminal(Diary());
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys("q");
  ASSERT_TRUE(terminal.WaitFor("the text farewell", [&] { return TextFarewellShown(terminal); }));
  terminal.SendKeys(" ");
  ASSERT_TRUE(terminal.WaitFor("a picture in place of the text farewell",
                               [&] { return PictureShownWhole(terminal); }));
  std::vector<int> colours = ColoursShown(terminal);
  EXPECT_GT(colours[kBrown], 0) << terminal.ScreenText();
  EXPECT_GT(colours[kLightGreen], 0) << terminal.ScreenText();
  ASSERT_TRUE(terminal.Running()) << "waits for a key";
  terminal.SendKeys(" ");
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

}  // namespace
}  // namespace spokepad::e2e
