// Pixel rules of lines, depth bars and elliptic arcs, and clipping at the edges.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "charts/graphics_fixture.h"
#include "graphics/raster.h"

namespace spokepad::test {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels LitPixels(const Framebuffer& f) {
  Pixels lit;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      if (f.At(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

Framebuffer Blank(int w, int h) {
  Framebuffer f;
  f.Resize(w, h);
  return f;
}

TEST(Lines, IncludeBothEndsAndDoNotDependOnDirection) {
  const int cases[][4] = {{3, 4, 40, 17},  {0, 0, 0, 0},   {5, 30, 5, 2}, {2, 9, 31, 9},
                          {10, 0, 13, 39}, {39, 1, 0, 38}, {7, 7, 20, 20}};
  for (const auto& c : cases) {
    Framebuffer forward = Blank(41, 41);
    Framebuffer backward = Blank(41, 41);
    RasterLine(forward, {c[0], c[1]}, {c[2], c[3]}, 4);
    RasterLine(backward, {c[2], c[3]}, {c[0], c[1]}, 4);
    EXPECT_EQ(forward.pixels, backward.pixels) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    EXPECT_EQ(forward.At(c[0], c[1]), 4);
    EXPECT_EQ(forward.At(c[2], c[3]), 4);
    // One pixel per step along the longer axis: no gaps, no doubling.
    int steps = std::max(std::abs(c[2] - c[0]), std::abs(c[3] - c[1])) + 1;
    EXPECT_EQ(static_cast<int>(LitPixels(forward).size()), steps);
  }
}

TEST(Lines, AreClippedToTheScreenWithTheSamePixelsInside) {
  // The same line drawn on a large frame and on a small window onto it.
  const int cases[][4] = {
      {-50, -20, 90, 60}, {-1000, 5, 1000, 25}, {15, -300, 25, 300}, {-30, 70, 70, -30}};
  for (const auto& c : cases) {
    constexpr int kOffset = 2000;
    Framebuffer big = Blank(4100, 4100);
    Framebuffer small = Blank(40, 30);
    RasterLine(big, {c[0] + kOffset, c[1] + kOffset}, {c[2] + kOffset, c[3] + kOffset}, 9);
    RasterLine(small, {c[0], c[1]}, {c[2], c[3]}, 9);
    for (int y = 0; y < small.height; ++y) {
      for (int x = 0; x < small.width; ++x) {
        ASSERT_EQ(small.At(x, y), big.At(x + kOffset, y + kOffset)) << x << "," << y;
      }
    }
  }
}

TEST(Lines, FarOffTheScreenCostNothingAndDrawNothing) {
  Framebuffer f = Blank(640, 480);
  RasterLine(f, {-2'000'000'000, -5}, {2'000'000'000, -5}, 15);
  RasterLine(f, {700, -2'000'000'000}, {700, 2'000'000'000}, 15);
  EXPECT_TRUE(LitPixels(f).empty());
}

// The rule itself, worked out with no shortcuts: along the longer axis every
// position, across it the exact position rounded, halves towards the far end.
Pixels RuledLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int w, int h) {
  Pixels lit;
  const bool alongX = std::abs(x2 - x1) >= std::abs(y2 - y1);
  int64_t a1 = alongX ? x1 : y1, b1 = alongX ? y1 : x1;
  int64_t a2 = alongX ? x2 : y2, b2 = alongX ? y2 : x2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const int limit = alongX ? w : h;
  for (int64_t m = std::max<int64_t>(a1, 0); m <= std::min<int64_t>(a2, limit - 1); ++m) {
    int64_t across = b1;
    if (a2 > a1) {
      // floor(((m - a1) (b2 - b1) + n / 2) / n) in 128 bits, n = a2 - a1
      const __int128 n = a2 - a1;
      const __int128 twice = 2 * __int128(m - a1) * (b2 - b1) + n;
      __int128 q = twice / (2 * n);
      if (twice % (2 * n) != 0 && twice < 0) --q;
      across = b1 + static_cast<int64_t>(q);
    }
    const int64_t x = alongX ? m : across;
    const int64_t y = alongX ? across : m;
    if (x >= 0 && y >= 0 && x < w && y < h) lit.insert({int(x), int(y)});
  }
  return lit;
}

TEST(Lines, EveryLineFollowsTheRoundingRule) {
  // Every line between the points of a grid that reaches off the frame, each
  // way round, and lines whose far-off ends would overflow 64 bits.
  std::vector<std::pair<int64_t, int64_t>> points;
  for (int64_t x : {-9, 0, 3, 7, 16, 24}) {
    for (int64_t y : {-5, 0, 5, 8, 13, 19}) points.push_back({x, y});
  }
  std::vector<std::array<int64_t, 4>> lines;
  for (const auto& p : points) {
    for (const auto& q : points) lines.push_back({p.first, p.second, q.first, q.second});
  }
  lines.push_back({-2'000'000'000, -1'000'000'001, 2'000'000'000, 1'000'000'003});
  lines.push_back({-1'999'999'999, 2'000'000'000, 2'000'000'000, -1'999'999'997});
  lines.push_back({5, -2'000'000'000, 9, 2'000'000'000});
  for (const auto& l : lines) {
    Framebuffer f = Blank(20, 15);
    RasterLine(f, {l[0], l[1]}, {l[2], l[3]}, 2);
    ASSERT_EQ(LitPixels(f), RuledLine(l[0], l[1], l[2], l[3], 20, 15))
        << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
  }
}

TEST(Fills, EveryPixelBetweenTheCornersClipped) {
  const int cases[][4] = {{2, 3, 9, 7},   {9, 7, 2, 3}, {4, 1, 4, 12},  {-5, -5, 30, 2},
                          {3, 20, 8, 40}, {6, 6, 6, 6}, {-10, 4, -1, 9}};
  for (const auto& c : cases) {
    Framebuffer f = Blank(20, 15);
    RasterFill(f, {c[0], c[1]}, {c[2], c[3]}, 7);
    Pixels want;
    for (int y = std::min(c[1], c[3]); y <= std::max(c[1], c[3]); ++y) {
      for (int x = std::min(c[0], c[2]); x <= std::max(c[0], c[2]); ++x) {
        if (x >= 0 && y >= 0 && x < 20 && y < 15) want.insert({x, y});
      }
    }
    EXPECT_EQ(LitPixels(f), want) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
  }
}

TEST(Lines, DrawLineToMovesTheCurrentPointAndDrawLineDoesNot) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  MovePenTo(rig.ctx, {10, 10});
  DrawLineTo(rig.ctx, {20, 10});
  DrawLineTo(rig.ctx, {20, 30});
  EXPECT_TRUE(Lit(rig, 15, 10));
  EXPECT_TRUE(Lit(rig, 20, 25));
  DrawLine(rig.ctx, {100, 100}, {110, 100});
  DrawLineTo(rig.ctx, {30, 30});
  EXPECT_TRUE(Lit(rig, 25, 30));  // from (20,30), not from (110,100)
  EXPECT_FALSE(Lit(rig, 60, 65));
}

class DepthBarCorners : public ::testing::TestWithParam<int> {};

TEST_P(DepthBarCorners, AnyOrderOfCornersDrawsTheSameBar) {
  const int order = GetParam();
  const int x1 = 100, y1 = 300, x2 = 160, y2 = 200;
  const int xs[2] = {x1, x2};
  const int ys[2] = {y1, y2};
  TestRig reference;
  StartGraphics(reference, driver_number::kVga);
  SetDrawColour(reference.ctx, 4);
  DrawDepthBar(reference.ctx, {x1, y1}, {x2, y2}, 10, BarTop::kWith);

  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 4);
  const int a = order & 1;
  const int b = (order >> 1) & 1;
  DrawDepthBar(rig.ctx, {xs[a], ys[b]}, {xs[1 - a], ys[1 - b]}, 10, BarTop::kWith);
  EXPECT_EQ(rig.ctx.graphics.frame.pixels, reference.ctx.graphics.frame.pixels);
}

INSTANTIATE_TEST_SUITE_P(Orders, DepthBarCorners, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Order" + std::to_string(info.param);
                         });

TEST(DepthBar, FaceFilledOutlinedWithSideAndTopDepthPixelsDeep) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 4);
  DrawDepthBar(rig.ctx, {100, 300}, {160, 200}, 10, BarTop::kWith);
  // Face: solid in the highest colour inside, red outline.
  EXPECT_EQ(PixelAt(rig, 130, 250), 15);
  EXPECT_EQ(CountColour(rig.ctx.graphics.frame, 15, 101, 201, 159, 299), 59 * 99);
  for (auto [x, y] : {std::pair{100, 250}, {160, 250}, {130, 200}, {130, 300}}) {
    EXPECT_EQ(PixelAt(rig, x, y), 4) << x << "," << y;
  }
  // The side and top: back edges offset by (depth, -depth).
  EXPECT_EQ(PixelAt(rig, 170, 290), 4);  // back of the side, from (170,290) up to (170,190)
  EXPECT_EQ(PixelAt(rig, 170, 190), 4);
  EXPECT_EQ(PixelAt(rig, 165, 295), 4);  // lower diagonal
  EXPECT_EQ(PixelAt(rig, 130, 190), 4);  // back of the top
  EXPECT_EQ(PixelAt(rig, 105, 195), 4);  // left diagonal of the top
  EXPECT_EQ(PixelAt(rig, 165, 250), 0);  // the side is not filled
}

TEST(DepthBar, WithoutTopFlagTheBackTopEdgeIsMissing) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 4);
  DrawDepthBar(rig.ctx, {100, 300}, {160, 200}, 10, BarTop::kWithout);
  EXPECT_EQ(PixelAt(rig, 130, 190), 0);
  EXPECT_EQ(PixelAt(rig, 105, 195), 0);
  EXPECT_EQ(PixelAt(rig, 165, 195), 4);  // the side still closes at its top
  EXPECT_EQ(PixelAt(rig, 170, 250), 4);
}

// A bar as its parts: the face filled, its four edges, the side's three
// lines and the top's two, each drawn in full in that order over an old
// picture (so a pixel left out shows).
TEST(DepthBar, EveryShapeIsItsFillEdgesSideAndTop) {
  struct Bar {
    int x1, y1, x2, y2, depth;
    bool top;
  };
  const Bar bars[] = {{100, 300, 160, 200, 10, true}, {100, 300, 100, 200, 10, true},
                      {100, 300, 101, 200, 10, true}, {100, 300, 102, 200, 10, false},
                      {100, 250, 160, 250, 10, true}, {100, 250, 160, 251, 10, true},
                      {100, 250, 100, 250, 10, true}, {100, 300, 100, 200, 0, true},
                      {100, 300, 160, 200, 0, false}, {630, 429, 630, 40, 10, true},
                      {-5, 479, 3, 470, 3, true},     {120, 300, 120, 299, 10, false}};
  for (const Bar& b : bars) {
    TestRig rig;
    StartGraphics(rig, driver_number::kVga);
    Framebuffer& frame = rig.ctx.graphics.frame;
    for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = uint8_t(1 + i % 3);
    Framebuffer want = frame;
    SetDrawColour(rig.ctx, 4);
    DrawDepthBar(rig.ctx, {b.x1, b.y1}, {b.x2, b.y2}, b.depth,
                 (b.top ? BarTop::kWith : BarTop::kWithout));

    const int l = std::min(b.x1, b.x2), r = std::max(b.x1, b.x2);
    const int t = std::min(b.y1, b.y2), lo = std::max(b.y1, b.y2), d = b.depth;
    RasterFill(want, {l, t}, {r, lo}, 15);
    RasterLine(want, {l, t}, {r, t}, 4);
    RasterLine(want, {r, t}, {r, lo}, 4);
    RasterLine(want, {r, lo}, {l, lo}, 4);
    RasterLine(want, {l, lo}, {l, t}, 4);
    if (d != 0) {
      RasterLine(want, {r, lo}, {r + d, lo - d}, 4);
      RasterLine(want, {r + d, lo - d}, {r + d, t - d}, 4);
      RasterLine(want, {r, t}, {r + d, t - d}, 4);
      if (b.top) {
        RasterLine(want, {l, t}, {l + d, t - d}, 4);
        RasterLine(want, {l + d, t - d}, {r + d, t - d}, 4);
      }
    }
    EXPECT_EQ(frame.pixels, want.pixels) << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
  }
}

TEST(DepthBar, SideBeyondTheRightEdgeIsClipped) {
  TestRig rig;
  StartGraphics(rig, driver_number::kVga);
  SetDrawColour(rig.ctx, 4);
  DrawDepthBar(rig.ctx, {600, 429}, {639, 300}, 10, BarTop::kWith);
  EXPECT_EQ(PixelAt(rig, 639, 350), 4);  // the face's right edge on the last column
  EXPECT_EQ(PixelAt(rig, 620, 290), 4);  // the top's back edge, cut at the edge
  EXPECT_EQ(PixelAt(rig, 639, 290), 4);
}

TEST(EllipseArcs, UpperHalfRunsFromThreeToNineOClockOverTheTop) {
  Framebuffer f = Blank(200, 200);
  RasterEllipseArc(f, {100, 100}, {0, 180}, {60, 30}, 6);
  EXPECT_EQ(f.At(160, 100), 6);
  EXPECT_EQ(f.At(40, 100), 6);
  EXPECT_EQ(f.At(100, 70), 6);
  for (auto [x, y] : LitPixels(f)) EXPECT_LE(y, 100) << x << "," << y;
}

TEST(EllipseArcs, QuartersLieInTheirQuadrant) {
  Framebuffer f = Blank(200, 200);
  RasterEllipseArc(f, {100, 100}, {270, 360}, {20, 60}, 6);  // lower right
  EXPECT_EQ(f.At(100, 160), 6);
  EXPECT_EQ(f.At(120, 100), 6);
  for (auto [x, y] : LitPixels(f)) {
    EXPECT_GE(x, 100);
    EXPECT_GE(y, 100);
  }
  Framebuffer g = Blank(200, 200);
  RasterEllipseArc(g, {100, 100}, {180, 270}, {20, 60}, 6);  // lower left
  for (auto [x, y] : LitPixels(g)) {
    EXPECT_LE(x, 100);
    EXPECT_GE(y, 100);
  }
}

TEST(EllipseArcs, AFullTurnIsAClosedSymmetricOutline) {
  Framebuffer f = Blank(201, 201);
  RasterEllipseArc(f, {100, 100}, {0, 360}, {80, 35}, 15);
  Pixels lit = LitPixels(f);
  for (auto [x, y] : lit) {
    EXPECT_TRUE(lit.count({200 - x, y}));
    EXPECT_TRUE(lit.count({x, 200 - y}));
  }
  // Closed: every column from one side to the other has a pixel above and below.
  for (int x = 20; x <= 180; ++x) {
    EXPECT_TRUE(f.At(x, 100) || CountColour(f, 15, x, 0, x, 99) > 0) << x;
  }
}

TEST(EllipseArcs, ClippedWhereTheyLeaveTheScreen) {
  TestRig rig;
  StartGraphics(rig, driver_number::kCga);
  // Wider than the screen: it crosses the left and right edges near y = 10 and 190.
  DrawEllipseArc(rig.ctx, {320, 100}, {0, 360}, {400, 150});
  const Framebuffer& f = rig.ctx.graphics.frame;
  EXPECT_GT(CountColour(f, 15, 0, 0, 0, 30), 0);
  EXPECT_GT(CountColour(f, 15, 0, 170, 0, 199), 0);
  EXPECT_GT(CountColour(f, 15, 639, 0, 639, 30), 0);
  EXPECT_EQ(CountColour(f, 15, 0, 60, 639, 140), 0);  // its far sides are off the screen
}

}  // namespace
}  // namespace spokepad::test
