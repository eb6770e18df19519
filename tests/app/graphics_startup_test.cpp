// The graphics steps of start-up and the graphic farewell.
#include <gtest/gtest.h>

#include <algorithm>

#include "charts/graphics_fixture.h"
#include "support/screen_assertions.h"
#include "toolkit/toolkit.h"

namespace spokepad::test {
namespace {

// One way to spoil an image set. The name becomes the test's suffix, spoil changes a set that
// belongs to that test, and expected is the whole line the user would see.
struct BrokenImage {
  const char* name;
  void (*spoil)(GraphicsImages&);
  const char* expected;
};

class InstallFailure : public ::testing::TestWithParam<BrokenImage> {};

// Each case spoils a fresh copy of the built-in images, so exactly one image is bad and the single
// line must name it. The size is asserted first because indexing an empty output would be
// undefined.
TEST_P(InstallFailure, NamesTheImageWithTheErrorText) {
  TestRig rig;
  GraphicsImages images = BuiltInGraphicsImages();
  GetParam().spoil(images);
  EXPECT_FALSE(InstallGraphicsImages(rig.ctx, images));
  ASSERT_EQ(rig.ctx.exitOutput.size(), 1u);
  EXPECT_EQ(rig.ctx.exitOutput[0], GetParam().expected);
}

void SpoilCga(GraphicsImages& i) {
  i.cga.signature = 0;
}
void SpoilEgaVga(GraphicsImages& i) {
  i.egaVga.signature = 0;
}
void SpoilHercules(GraphicsImages& i) {
  // The signature stays valid here, so an empty driver list alone must be enough for refusal.
  i.hercules.drivers = {};
}
void SpoilGothic(GraphicsImages& i) {
  i.gothic.signature = 0;
}
void SpoilSansSerif(GraphicsImages& i) {
  // Here the signature is intact and only the data pointer is null, which must be refused as well.
  i.sansSerif.data = nullptr;
}
void SpoilTriplex(GraphicsImages& i) {
  // A wrong signature that is not zero: a check that only looked for zero would let this one
  // through.
  i.triplex.signature = 7;
}

INSTANTIATE_TEST_SUITE_P(
    EachImage, InstallFailure,
    ::testing::Values(BrokenImage{"Cga", SpoilCga, "CGA: Invalid graphics driver image"},
                      BrokenImage{"EgaVga", SpoilEgaVga, "EGA/VGA: Invalid graphics driver image"},
                      BrokenImage{"Hercules", SpoilHercules, "Herc: Invalid graphics driver image"},
                      BrokenImage{"Gothic", SpoilGothic, "Gothic: Invalid font image"},
                      BrokenImage{"SansSerif", SpoilSansSerif, "SansSerif: Invalid font image"},
                      BrokenImage{"Triplex", SpoilTriplex, "Triplex: Invalid font image"}),
    [](const auto& info) { return std::string(info.param.name); });

// A driver and a font are both bad, yet one line is expected: installation ends at the first fault
// instead of collecting them. The empty font list shows that no font was registered on the way.
TEST(InstallFailure, StopsAtTheFirstBadImage) {
  TestRig rig;
  GraphicsImages images = BuiltInGraphicsImages();
  images.hercules.signature = 0;
  images.triplex.signature = 0;
  EXPECT_FALSE(InstallGraphicsImages(rig.ctx, images));
  ASSERT_EQ(rig.ctx.exitOutput.size(), 1u);
  EXPECT_TRUE(rig.ctx.graphics.fonts.empty());
}

TEST(CheckGraphics, OnATerminalThatShowsNoPictureGivesTheThreeLines) {
  TestRig rig;
  rig.display.capability = PictureDisplay::Capability::None;
  // Leaves something on row 1, so that the blank row below proves a clearing and not a screen that
  // was empty from the start.
  WriteAt(rig.ctx, {1, 1}, {pc_colour::kWhite, pc_colour::kBlue}, "left over");
  ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
  EXPECT_FALSE(CheckGraphics(rig.ctx));
  EXPECT_EQ(
      rig.ctx.exitOutput,
      (std::vector<std::string>{"Graphics error:", GraphicsErrorText(graphics_error::kNoDisplay),
                                "Program aborted..."}));
  EXPECT_EQ(TrimmedRow(rig.ctx.screen, 1), "");  // the text screen was cleared first
  EXPECT_EQ(rig.display.shown, 0);
}

// A colour console must give VGA with modes 0 to 2, a monochrome one Hercules with mode 0 as both
// lowest and highest.
TEST(CheckGraphics, FillsTheSetupAndLeavesTheHighestModeCurrentInTextMode) {
  struct Case {
    bool colour;
    GraphicsSetup expected;
  };
  for (Case c : {Case{true, {driver_number::kVga, 2, 0, 2}},
                 Case{false, {driver_number::kHercules, 0, 0, 0}}}) {
    TestRig rig;
    rig.console.colour = c.colour;
    ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
    ASSERT_TRUE(CheckGraphics(rig.ctx));
    const GraphicsSetup& s = rig.ctx.graphicsSetup;
    EXPECT_EQ(s.driver, c.expected.driver);
    EXPECT_EQ(s.mode, c.expected.mode);
    EXPECT_EQ(s.lowMode, c.expected.lowMode);
    EXPECT_EQ(s.highMode, c.expected.highMode);
    // The mode is remembered although text mode is back: on VGA this still answers 2 while
    // inGraphicsMode is false.
    EXPECT_EQ(CurrentGraphicsMode(rig.ctx), c.expected.highMode);
    EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
    EXPECT_TRUE(rig.ctx.exitOutput.empty());
    EXPECT_EQ(rig.display.shown, 0) << "the check shows no picture";
  }
}

class Farewell : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Farewell, ThanksInSansSerifSizedByTheDriverUntilAKey) {
  const ModeCase mode = GetParam();
  TestRig rig;
  StartGraphics(rig, mode.driver);
  // The farewell has to enter graphics mode by itself, so the test leaves it first.
  ReturnToTextMode(rig.ctx);
  rig.console.After(3000).Key('x');
  const int64_t start = rig.clock.now;
  ShowGraphicFarewell(rig.ctx);
  EXPECT_EQ(rig.clock.now - start, 3000) << "waits for the key without limit";
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
  // lastFrame means something only once a picture was shown, so the test stops here otherwise.
  ASSERT_GE(rig.display.shown, 1);

  const Framebuffer& f = rig.display.lastFrame;
  const int maxX = f.width - 1;
  const int maxY = f.height - 1;
  // In two-colour modes all ink is 15, so text and arcs cannot be told apart by colour. The box
  // scan then relies on the arcs ending above the text.
  const uint8_t green = f.twoColour ? 15 : 10;
  const uint8_t brown = f.twoColour ? 15 : 6;
  // The arcs: the top of the large one over the centre, in brown.
  EXPECT_EQ(f.At(maxX / 2, maxY / 2 - maxY / 5), brown);

  const int size = mode.driver == driver_number::kCga ? 1 : 3;
  // A second rig with the same driver and style supplies the text's size, and later a frame that
  // never held any arcs.
  TestRig measure;
  StartGraphics(measure, mode.driver);
  ChooseTextStyle(measure.ctx, font_number::kSansSerif, TextDirection::kHorizontal, size);
  const std::string thanks = "Thanks for using PEDALPAD";
  const int w = TextPixelWidth(measure.ctx, thanks);
  const int h = TextPixelHeight(measure.ctx, thanks);
  const int x = (maxX - w) / 2;
  const int y = 7 * (maxY / 8);
  // The text is the only ink in its box and fills most of it.
  int top = maxY, bottom = 0, left = maxX, right = 0;
  // The limits start inverted, so the first green pixel sets all four. With no green at all, right
  // - left is negative and the width check fails. The row bound is clamped because the text box
  // may reach below the frame.
  for (int yy = y; yy < std::min(y + h, maxY + 1); ++yy) {
    for (int xx = 0; xx <= maxX; ++xx) {
      if (f.At(xx, yy) != green) continue;
      top = std::min(top, yy);
      bottom = std::max(bottom, yy);
      left = std::min(left, xx);
      right = std::max(right, xx);
    }
  }
  EXPECT_GE(left, x);
  EXPECT_LE(right, x + w);
  // Lying inside the box is not enough, since a smaller text would too. For a width of 400 the ink
  // must span more than 360 columns.
  EXPECT_GT(right - left, w * 9 / 10);
  EXPECT_GT(bottom - top, h * 7 / 10) << "size " << size;
  EXPECT_LT(bottom - top, h);
  // Exactly the text written at (x, y).
  SetDrawColour(measure.ctx, 10);
  DrawTextAt(measure.ctx, {x, y}, thanks);
  const Framebuffer& e = measure.ctx.graphics.frame;
  for (int yy = y; yy < std::min(y + h, maxY + 1); ++yy) {
    for (int xx = 0; xx <= maxX; ++xx) {
      // Only green or not green is compared, which leaves other colours out of it. ASSERT ends the
      // test at the first difference instead of reporting thousands of pixels.
      ASSERT_EQ(f.At(xx, yy) == green, e.At(xx, yy) == green) << "pixel " << xx << "," << yy;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, Farewell, ::testing::ValuesIn(kAllModes),
                         [](const auto& info) { return std::string(info.param.name); });

// The farewell on VGA, worked out by hand: maxX = 639, maxY = 479, so the
// centre is (319, 239), maxX / 3 = 213, maxY / 5 = 95, maxY / 15 = 31,
// maxX / 10 = 63, maxX / 15 = 42, maxY / 3 = 159 and the text's top is at
// 7 * (479 / 8) = 413 (not 7 * 479 / 8 = 419).
TEST(Farewell, FiveArcsAndTheThanksWhereTheTableSaysOnVga) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  // Makes mode 0 the last one used. The 640 by 480 frame asserted below shows that the farewell
  // did not simply resume it.
  EnterGraphicsMode(rig.ctx, 0);  // whatever mode came last, the farewell uses the highest
  ReturnToTextMode(rig.ctx);
  rig.console.Key('x');
  ShowGraphicFarewell(rig.ctx);
  const Framebuffer& f = rig.display.lastFrame;
  ASSERT_EQ(f.width, 640);
  ASSERT_EQ(f.height, 480);

  TestRig expected;
  StartGraphics(expected, driver_number::kVga);
  SetDrawColour(expected.ctx, 6);
  // The upper half of the large ellipse; its top is at row 239 - 95 = 144.
  DrawEllipseArc(expected.ctx, {319, 239}, {0, 180}, {213, 95});
  // This arc and the next are the two halves of one flat ellipse, 31 pixels above and below the
  // centre.
  DrawEllipseArc(expected.ctx, {319, 239}, {0, 180}, {213, 31});
  DrawEllipseArc(expected.ctx, {319, 239}, {180, 360}, {213, 31});
  // The two quarter arcs have their centres at 3 * 63 = 189 and 7 * 63 = 441. Both reach down to
  // row 239 + 159 = 398, above the text at 413.
  DrawEllipseArc(expected.ctx, {189, 239}, {270, 360}, {42, 159});
  DrawEllipseArc(expected.ctx, {441, 239}, {180, 270}, {42, 159});
  SetDrawColour(expected.ctx, 10);
  ChooseTextStyle(expected.ctx, font_number::kSansSerif, TextDirection::kHorizontal, 3);
  const std::string thanks = "Thanks for using PEDALPAD";
  DrawTextAt(expected.ctx, {(639 - TextPixelWidth(expected.ctx, thanks)) / 2, 413}, thanks);
  const Framebuffer& e = expected.ctx.graphics.frame;
  for (int y = 0; y < 480; ++y) {
    // The whole frame is compared, so a stray pixel anywhere fails as surely as a missing arc.
    for (int x = 0; x < 640; ++x) ASSERT_EQ(f.At(x, y), e.At(x, y)) << "pixel " << x << "," << y;
  }
}

TEST(Farewell, TheTextScreenIsClearedBeforeTheArcs) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  ReturnToTextMode(rig.ctx);
  // Written after the return to text mode, so that the setup steps cannot account for the empty
  // row.
  WriteAt(rig.ctx, {1, 1}, {pc_colour::kWhite, pc_colour::kBlue}, "left over");
  rig.console.Key('x');
  ShowGraphicFarewell(rig.ctx);
  EXPECT_EQ(TrimmedRow(rig.ctx.screen, 1), "");
}

TEST(Farewell, WithoutAKeyItKeepsWaiting) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  // The script holds no key. A farewell with a time limit would return normally; only one that
  // insists on a key runs into the end of the script.
  EXPECT_THROW(ShowGraphicFarewell(rig.ctx), ScriptExhausted);
}

}  // namespace
}  // namespace spokepad::test
