// Graphics in tests: a rig with the images installed and a driver's highest
// mode entered, pixel queries, a sheet of every font, and pictures kept for a
// person to look at (support/kept_pictures.h).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/graphics_startup.h"
#include "graphics/graphics.h"
#include "support/kept_pictures.h"
#include "support/test_rig.h"

namespace spokepad::test {

struct ModeCase {
  const char* name;
  int16_t driver;
  int width;
  int height;
};

inline constexpr ModeCase kCga{"CGA", driver_number::kCga, 640, 200};
inline constexpr ModeCase kEga{"EGA", driver_number::kEga, 640, 350};
inline constexpr ModeCase kVga{"VGA", driver_number::kVga, 640, 480};
inline constexpr ModeCase kHercules{"Hercules", driver_number::kHercules, 720, 348};
inline constexpr ModeCase kAllModes[] = {kCga, kEga, kVga, kHercules};

// Installs the images and starts the driver in its highest mode, as start-up
// leaves it on a display of that kind.
inline void StartGraphics(TestRig& rig, int16_t driver) {
  if (!InstallGraphicsImages(rig.ctx)) throw std::runtime_error("images refused");
  const ModeRange modes = QueryModeRange(rig.ctx, driver);
  DriverAndMode chosen{driver, modes.high};
  InitGraph(rig.ctx, chosen, "");
  if (LastGraphicsError(rig.ctx) != 0) throw std::runtime_error("graphics did not start");
  rig.ctx.graphicsSetup = GraphicsSetup{chosen.driver, chosen.mode, modes.low, modes.high};
}

inline uint8_t PixelAt(const TestRig& rig, int x, int y) {
  return rig.ctx.graphics.frame.At(x, y);
}
inline bool Lit(const TestRig& rig, int x, int y) {
  return PixelAt(rig, x, y) != 0;
}

// Counts the pixels of `colour` in a rectangle (edges included).
inline int CountColour(const Framebuffer& f, uint8_t colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (f.Contains(x, y) && f.At(x, y) == colour) ++count;
    }
  }
  return count;
}

// Every text drawn on the frame lies whole inside it (none cut at an edge)
// and shows: some pixel of its box has its colour.
inline ::testing::AssertionResult EveryTextWholeOnTheFrame(const Framebuffer& f) {
  if (f.texts.empty()) return ::testing::AssertionFailure() << "no text drawn";
  for (const DrawnText& t : f.texts) {
    if (t.left < 0 || t.top < 0 || t.right >= f.width || t.bottom >= f.height) {
      return ::testing::AssertionFailure()
             << "\"" << t.text << "\" spans " << t.left << "," << t.top << " to " << t.right << ","
             << t.bottom << ", beyond the " << f.width << "x" << f.height << " frame";
    }
    if (CountColour(f, t.colour, static_cast<int>(t.left), static_cast<int>(t.top),
                    static_cast<int>(t.right), static_cast<int>(t.bottom)) == 0) {
      return ::testing::AssertionFailure() << "\"" << t.text << "\" has no pixel of its colour";
    }
  }
  return ::testing::AssertionSuccess();
}

// Every font in three sizes, in its own colour, and a small label against
// the right edge: what the text drawing does, in one picture.
inline void DrawFontSheet(TestRig& rig) {
  int y = 0;
  for (int font : {0, 1, 3, 4}) {
    for (int size : {1, 2, 3}) {
      ChooseTextStyle(rig.ctx, font, TextDirection::kHorizontal, size);
      SetDrawColour(rig.ctx, 9 + font);
      DrawTextAt(rig.ctx, {2, y}, "Report 3/15 gjy AMQW");
      y += TextPixelHeight(rig.ctx, "x");
    }
  }
  ChooseTextStyle(rig.ctx, 0, TextDirection::kVertical, 1);
  DrawTextAt(rig.ctx, {ScreenMaxX(rig.ctx) - 10, 2}, "12/31");
}

}  // namespace spokepad::test
