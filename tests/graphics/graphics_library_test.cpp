// Installing images, detecting the display, modes and what entering a mode resets.
#include <gtest/gtest.h>

#include "charts/graphics_fixture.h"
#include "graphics/fonts/stroked_font_data.h"
#include "support/graphics_mode_facts.h"

namespace spokepad::test {
namespace {

using Capability = PictureDisplay::Capability;

// Each install call returns the number of what it installed, or a negative value when it refuses.
// The EGA/VGA image is checked just for a non-negative result, while the others must return one
// exact number.
TEST(GraphicsInstall, BuiltInImagesInstallWithTheirNumbers) {
  TestRig rig;
  EXPECT_EQ(InstallGraphicsDriver(rig.ctx, CgaDriverImage()), driver_number::kCga);
  EXPECT_GE(InstallGraphicsDriver(rig.ctx, EgaVgaDriverImage()), 0);
  EXPECT_EQ(InstallGraphicsDriver(rig.ctx, HerculesDriverImage()), driver_number::kHercules);
  EXPECT_EQ(InstallStrokedFont(rig.ctx, GothicFontImage()), font_number::kGothic);
  EXPECT_EQ(InstallStrokedFont(rig.ctx, SansSerifFontImage()), font_number::kSansSerif);
  EXPECT_EQ(InstallStrokedFont(rig.ctx, TriplexFontImage()), font_number::kTriplex);
  EXPECT_EQ(LastGraphicsError(rig.ctx), 0);
}

TEST(GraphicsInstall, DamagedImagesAreRefusedWithANegativeResult) {
  TestRig rig;
  GraphicsDriverImage driver = CgaDriverImage();
  // Flipping one bit of the signature leaves the rest of the image intact, so the refusal can come
  // from the signature alone. The change is made to a local copy.
  driver.signature ^= 1;
  EXPECT_LT(InstallGraphicsDriver(rig.ctx, driver), 0);
  EXPECT_EQ(LastGraphicsError(rig.ctx), graphics_error::kInvalidDriverImage);

  GraphicsDriverImage empty = EgaVgaDriverImage();
  // The signature is still valid here: an image that lists no drivers has to be refused on that
  // ground.
  empty.drivers = {};
  EXPECT_LT(InstallGraphicsDriver(rig.ctx, empty), 0);

  StrokedFontImage font = TriplexFontImage();
  // Signature and font number stay good, so this isolates the check for a null data pointer.
  font.data = nullptr;
  EXPECT_LT(InstallStrokedFont(rig.ctx, font), 0);
  EXPECT_EQ(LastGraphicsError(rig.ctx), graphics_error::kInvalidFontImage);

  // A font whose glyphs point past its strokes.
  StrokedFontData broken = SansSerifFontData();
  // This shortens the view of the points, not the stroke data itself. The glyph table is
  // unchanged, so its entries now reach beyond the 10 points that are left.
  broken.points = broken.points.first(10);
  // The image keeps a pointer to the local font data, so that data must stay alive until the
  // install call has returned.
  StrokedFontImage brokenImage{kFontImageSignature, font_number::kSansSerif, &broken};
  EXPECT_LT(InstallStrokedFont(rig.ctx, brokenImage), 0);
}

// The first two values after the name are what the rig pretends to be; the rest is what detection
// must answer. Width and height are sizes, so the largest coordinates are one less: 640 by 480
// gives 639 and 479.
struct DetectionCase {
  const char* name;
  Capability capability;
  bool colour;
  int16_t driver;
  int16_t mode;
  int width;
  int height;
};

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, PicksTheDriverAndItsHighestMode) {
  const DetectionCase c = GetParam();
  TestRig rig;
  // Display and console have to be set up before InitGraph, because the choice is made inside that
  // call.
  rig.display.capability = c.capability;
  rig.console.colour = c.colour;
  ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
  // InitGraph takes this by reference and writes its choice back. The mode 0 passed in is not a
  // request when detecting: the colour cases come back with mode 2.
  DriverAndMode chosen{driver_number::kDetect, 0};
  InitGraph(rig.ctx, chosen, "");
  ASSERT_EQ(LastGraphicsError(rig.ctx), 0);
  EXPECT_EQ(chosen.driver, c.driver);
  EXPECT_EQ(chosen.mode, c.mode);
  EXPECT_EQ(ScreenMaxX(rig.ctx), c.width - 1);
  EXPECT_EQ(ScreenMaxY(rig.ctx), c.height - 1);
}

// The colour flag decides the driver. Pixels or symbols makes no difference to driver, mode or
// size, which is why the rows come in pairs with equal answers.
INSTANTIATE_TEST_SUITE_P(
    Displays, Detection,
    ::testing::Values(DetectionCase{"PixelsInColour", Capability::Pixels, true, driver_number::kVga,
                                    2, 640, 480},
                      DetectionCase{"SymbolsInColour", Capability::Symbols, true,
                                    driver_number::kVga, 2, 640, 480},
                      DetectionCase{"PixelsMonochrome", Capability::Pixels, false,
                                    driver_number::kHercules, 0, 720, 348},
                      DetectionCase{"SymbolsMonochrome", Capability::Symbols, false,
                                    driver_number::kHercules, 0, 720, 348}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Detection, ATerminalThatShowsNoPictureFails) {
  TestRig rig;
  rig.display.capability = Capability::None;
  // With the images installed, a missing driver cannot be the cause of the failure, which leaves
  // the display.
  ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
  DriverAndMode chosen{driver_number::kDetect, 0};
  InitGraph(rig.ctx, chosen, "");
  EXPECT_EQ(LastGraphicsError(rig.ctx), graphics_error::kNoDisplay);
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
  // Nothing was initialised, so no mode can be entered either.
  EnterGraphicsMode(rig.ctx, 0);
  EXPECT_EQ(LastGraphicsError(rig.ctx), graphics_error::kNotInitialised);
}

// The rig is left without images on purpose. The error differs from the one for a display that
// shows no picture, so a caller can tell the two causes apart.
TEST(Detection, ADriverNotInstalledCannotBeUsed) {
  TestRig rig;
  DriverAndMode chosen{driver_number::kDetect, 0};
  InitGraph(rig.ctx, chosen, "");
  EXPECT_EQ(LastGraphicsError(rig.ctx), graphics_error::kDriverNotInstalled);
}

TEST(Modes, RangesOfTheDrivers) {
  TestRig rig;
  ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
  struct Range {
    int16_t driver, low, high;
  };
  // The ranges can be asked for without calling InitGraph first. Both ends are inclusive, so 0 to
  // 4 means five modes, and a number that belongs to no driver gives -1 for both.
  for (Range r : {Range{driver_number::kCga, 0, 4}, Range{driver_number::kEga, 0, 1},
                  Range{driver_number::kVga, 0, 2}, Range{driver_number::kHercules, 0, 0},
                  Range{42, -1, -1}}) {
    EXPECT_EQ(QueryModeRange(rig.ctx, r.driver), (ModeRange{r.low, r.high})) << r.driver;
  }
}

TEST(Modes, AnExplicitDriverWithAModeOutsideItsRangeFails) {
  TestRig rig;
  ASSERT_TRUE(InstallGraphicsImages(rig.ctx));
  // The EGA range is 0 to 1, so 2 is the first mode past its end. With a driver named explicitly
  // the mode is a real request and is refused, not clamped.
  DriverAndMode chosen{driver_number::kEga, 2};
  InitGraph(rig.ctx, chosen, "");
  EXPECT_EQ(LastGraphicsError(rig.ctx), graphics_error::kInvalidMode);
}

TEST(Modes, EnteringAModeClearsTheScreenAndResetsTheSettings) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  // Every setting checked below is first moved away from its reset value, otherwise the checks
  // would pass even if entering a mode reset nothing.
  SetDrawColour(rig.ctx, 4);
  ChooseTextStyle(rig.ctx, font_number::kSansSerif, TextDirection::kVertical, 5);
  MovePenTo(rig.ctx, {100, 100});
  DrawLineTo(rig.ctx, {200, 200});
  // The midpoint of the diagonal proves that something was drawn, so the empty screen counted
  // later is the work of entering the mode.
  ASSERT_TRUE(Lit(rig, 150, 150));

  // Entering the mode that is already current must still do the full reset.
  EnterGraphicsMode(rig.ctx, CurrentGraphicsMode(rig.ctx));
  const GraphicsLibrary& g = rig.ctx.graphics;
  EXPECT_EQ(CountColour(g.frame, 0, 0, 0, 639, 479), 640 * 480);
  EXPECT_EQ(g.drawColour, 15);
  EXPECT_EQ(g.fillColour, 15);
  EXPECT_EQ(g.textStyle.font, 0);
  EXPECT_EQ(g.textStyle.direction, TextDirection::kHorizontal);
  EXPECT_EQ(g.textStyle.size, 1);
  EXPECT_EQ(g.penX, 0);
  EXPECT_EQ(g.penY, 0);
  // The pen starts at (0,0): a line drawn now begins there, in white.
  DrawLineTo(rig.ctx, {10, 0});
  EXPECT_EQ(PixelAt(rig, 0, 0), 15);
}

TEST(Modes, TwoColourModesLightEveryColourButBlack) {
  TestRig rig;
  StartGraphics(rig, driver_number::kHercules);
  EXPECT_EQ(test::MaxColour(rig.ctx), 1);
  SetDrawColour(rig.ctx, 4);
  DrawLine(rig.ctx, {0, 5}, {10, 5});
  EXPECT_TRUE(Lit(rig, 5, 5));
  // The same line is drawn again in black, so a dark pixel shows that colour 0 switches off what
  // colour 4 had lit.
  SetDrawColour(rig.ctx, 0);
  DrawLine(rig.ctx, {0, 5}, {10, 5});
  EXPECT_FALSE(Lit(rig, 5, 5));
  EXPECT_TRUE(rig.ctx.graphics.frame.twoColour);
}

TEST(Modes, FourColourModesDrawThroughTheirPalette) {
  TestRig rig;
  StartGraphics(rig, driver_number::kCga);
  EnterGraphicsMode(rig.ctx, 1);
  EXPECT_EQ(ScreenMaxX(rig.ctx), 319);
  EXPECT_EQ(test::MaxColour(rig.ctx), 3);
  SetDrawColour(rig.ctx, 3);
  DrawLine(rig.ctx, {0, 0}, {5, 0});
  // The frame holds the PC colour, not the index drawn with: index 3 is looked up in the palette
  // and stored as 15.
  EXPECT_EQ(PixelAt(rig, 2, 0), 15);  // palette 1: black, light cyan, light magenta, white
}

TEST(Modes, ReturningToTextModeTakesThePictureAwayAndShowsTheTextScreen) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  // Starting graphics may already have presented the text screen, so the later check compares with
  // this count instead of with zero.
  const int presented = rig.console.presentCount;
  ReturnToTextMode(rig.ctx);
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
  EXPECT_EQ(rig.display.hidden, 1);
  EXPECT_GT(rig.console.presentCount, presented);
  // The mode last entered is still the current one.
  EXPECT_EQ(CurrentGraphicsMode(rig.ctx), 2);
  ReturnToTextMode(rig.ctx);
  EXPECT_EQ(rig.display.hidden, 1);  // already in text mode: nothing to take away
}

TEST(Errors, EveryCodeHasOneLineOfText) {
  for (int code : {0, -1, -2, -3, -4, -10, -11, -13, -14, -99}) {
    std::string text = GraphicsErrorText(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_EQ(text.find('\n'), std::string::npos) << code;
  }
  // Two neighbouring codes must differ, which a single general text for every code would fail.
  EXPECT_NE(GraphicsErrorText(-2), GraphicsErrorText(-3));
}

}  // namespace
}  // namespace spokepad::test
