#include "charts/chart_drawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "build_config.h"
#include "graphics/graphics.h"
#include "platform/extended_real.h"
#include "platform/number_text.h"
#include "platform/pc_colour_names.h"
#include "rides/shown_distance.h"

namespace spokepad {

namespace {

constexpr int kPlotLeft = 50;
constexpr int kBottomBand = 50;  // date labels below the plot
constexpr int kBarDepth = 10;
constexpr int kLabelEvery = 20;  // rides per label interval step
constexpr int kScaleSteps = 5;

// Truncation toward zero. Values beyond any screen are held at a distance
// that still clips, and a value that is no number (a zero scale maximum
// from a ride file not written by the program) counts as 0.
[[gnu::always_inline]] inline int Trunc(long double value) {
  constexpr long double kFar = 1e9L;
  if (std::isnan(value)) return 0;
  if (value > kFar) return static_cast<int>(kFar);
  if (value < -kFar) return static_cast<int>(-kFar);
  // Through the nearest double, which truncates without touching the x87
  // rounding mode (a plain cast, std::trunc or std::lrint switches it or
  // calls out, and that dominated the drawing of a chart of many rides).
  // The double lies within one of the value on the same side of zero, and
  // whole numbers are exact in both, so one step back towards zero mends
  // the only truncation it can get wrong: outwards by one.
  long whole = static_cast<long>(static_cast<double>(value));
  if (value >= 0 && static_cast<long double>(whole) > value) --whole;
  if (value < 0 && static_cast<long double>(whole) < value) ++whole;
  return static_cast<int>(whole);
}

long long RoundHalfUp(long double value) {
  long double whole = std::floor(value);
  if (value - whole >= 0.5L) whole += 1;
  return static_cast<long long>(whole);
}

// The x step is a Real48, so 50 + k * step and x - step are exact in
// extended precision while they need at most 64 significant bits, and then
// their truncations are the same whole numbers as shifting the step's
// mantissa: no trip through the floating-point unit for each of a million
// rides. A chart where they would need more (billions of rides) keeps the
// extended arithmetic.
class StepOnTheBits {
 public:
  StepOnTheBits(long double step, int n, int maxX) {
    const ExtendedParts parts = ExtendedParts::Of(step);
    if (!parts.IsPlain() || parts.IsZero() || parts.negative) return;
    // step = mantissa * 2^-shift with the mantissa's low zero bits dropped.
    const int unused = std::countr_zero(parts.significand);
    mantissa_ = parts.significand >> unused;
    shift_ = ExtendedParts::kExponentBias + 63 - unused - parts.exponent;
    if (shift_ < 0 || shift_ > 62) return;
    using Wide = unsigned __int128;
    const Wide limit = Wide{1} << 64;
    const Wide farthest = (Wide{kPlotLeft} << shift_) + Wide{mantissa_} * static_cast<Wide>(n);
    const Wide widest = Wide(static_cast<unsigned>(maxX) + 1) << shift_;
    exact_ = farthest < limit && widest < limit && static_cast<uint64_t>(farthest >> 64) == 0;
  }
  bool exact() const { return exact_; }
  // Trunc(50 + k * step).
  int X(int k) const {
    return static_cast<int>(
        ((uint64_t{kPlotLeft} << shift_) + static_cast<uint64_t>(k) * mantissa_) >> shift_);
  }
  // Trunc(x - step), for an x of at most the screen's width.
  int Left(int x) const {
    const uint64_t units = static_cast<uint64_t>(x) << shift_;
    if (x < 0 || units < mantissa_) return Trunc(x - Step());
    return static_cast<int>((units - mantissa_) >> shift_);
  }

 private:
  long double Step() const { return std::ldexp(static_cast<long double>(mantissa_), -shift_); }
  bool exact_ = false;
  uint64_t mantissa_ = 0;
  int shift_ = 0;
};

// A point's height depends only on its value, and a diary of many rides
// holds few values (miles to a tenth): each is worked out once.
class HeightsOfValues {
 public:
  template <typename Height>
  int Of(const Real48& value, Height height) {
    // The six bytes as two loads of their own sizes: one copy of six bytes
    // into a wider key is two narrow stores read back as one wide load, which
    // the processor cannot forward and waits for, at every point.
    static_assert(sizeof(value.bytes) == sizeof(uint32_t) + sizeof(uint16_t));
    uint32_t low = 0;
    uint16_t high = 0;
    std::memcpy(&low, value.bytes.data(), sizeof low);
    std::memcpy(&high, value.bytes.data() + sizeof low, sizeof high);
    uint64_t key = low | uint64_t{high} << 32;
    key |= uint64_t{1} << 63;  // no stored value has this bit: no entry matches by chance
    Entry& entry = entries_[(key * 0x9E3779B97F4A7C15u) >> (64 - kEntryBits)];
    if (entry.key != key) {
      entry.key = key;
      entry.height = height(value);
    }
    return entry.height;
  }

 private:
  static constexpr int kEntryBits = 12;
  static constexpr size_t kEntries = size_t{1} << kEntryBits;
  struct Entry {
    uint64_t key = 0;
    int height = 0;
  };
  std::vector<Entry> entries_ = std::vector<Entry>(kEntries);
};

// Bars one pixel wide that stand on the bottom line in one column, drawn
// one after another, as a chart of many rides draws them: such a bar has no
// face to fill, so all it sets is outline pixels in the drawing colour, and a
// run of them sets the union of their pixels whatever their order. That
// union is the tallest bar's outline and side, with the upper edge of the
// side of every other height: a column of thousands of rides costs one bar
// and a short line for each height instead of thousands of bars.
class OneColumnBars {
 public:
  OneColumnBars(RideContext& ctx, int bottom) : ctx_(ctx), bottom_(bottom) {}

  // False when the bar is no such bar; the caller then draws it (after Flush).
  bool Add(int left, int right, int y) {
    if (left != right || y > bottom_ || y < 0) return false;
    if (any_ && left != column_) Flush();
    if (!any_) {
      any_ = true;
      column_ = left;
      highest_ = y;
      heights_.assign(static_cast<size_t>(bottom_) + 1, false);
    }
    highest_ = std::min(highest_, y);
    heights_[static_cast<size_t>(y)] = true;
    return true;
  }

  void Flush() {
    if (!any_) return;
    any_ = false;
    DrawDepthBar(ctx_, {column_, bottom_}, {column_, highest_}, kBarDepth, BarTop::kWith);
    // The side's upper edge of a bar of top row y is the pixels (column + i,
    // y - i), i = 0 to the depth. Where the heights lie close together, the
    // same pixels are drawn as one short vertical run for each stretch of
    // heights in each of those columns.
    std::vector<std::pair<int, int>> stretches;  // the top rows, first and last
    int count = 0;
    for (int y = highest_; y <= bottom_; ++y) {
      if (!heights_[static_cast<size_t>(y)]) continue;
      ++count;
      if (!stretches.empty() && stretches.back().second == y - 1) {
        stretches.back().second = y;
      } else {
        stretches.emplace_back(y, y);
      }
    }
    if (static_cast<int>(stretches.size()) * (kBarDepth + 1) < count) {
      for (int i = 0; i <= kBarDepth; ++i) {
        for (const auto& [first, last] : stretches)
          DrawLine(ctx_, {column_ + i, first - i}, {column_ + i, last - i});
      }
      return;
    }
    for (int y = highest_ + 1; y <= bottom_; ++y) {
      if (heights_[static_cast<size_t>(y)])
        DrawLine(ctx_, {column_, y}, {column_ + kBarDepth, y - kBarDepth});
    }
  }

 private:
  RideContext& ctx_;
  const int bottom_;
  bool any_ = false;
  int column_ = 0;
  int highest_ = 0;
  std::vector<bool> heights_;  // the bars' top rows, 0 to bottom
};

}  // namespace

int DrawChartTitle(RideContext& ctx, int colour, std::string_view title, std::string_view ownerName,
                   std::string_view timeName) {
  EnterGraphicsMode(ctx, CurrentGraphicsMode(ctx));
  const int titleSize = ScreenMaxY(ctx) >= 300 ? 6 : 3;

  SetDrawColour(ctx, pc_colour::kWhite);
  ChooseTextStyle(ctx, font_number::kSansSerif, TextDirection::kHorizontal, titleSize);
  const int titleHeight = TextPixelHeight(ctx, title);
  DrawTextAt(ctx, {Trunc((ScreenMaxX(ctx) - TextPixelWidth(ctx, title)) / 2.0L), 0}, title);

  SetDrawColour(ctx, colour);
  ChooseTextStyle(ctx, font_number::kSansSerif, TextDirection::kHorizontal, titleSize / 2);
  std::string line;
  for (std::string_view piece :
       {std::string_view("Report for "), ownerName, std::string_view(" for "), timeName}) {
    DrawTextAt(ctx, {TextPixelWidth(ctx, line), titleHeight}, piece);
    line += piece;
  }
  return titleHeight + 2 * TextPixelHeight(ctx, timeName);
}

void DrawDateLabel(RideContext& ctx, int& labelCount, int month, int day, int x) {
  const bool dayFirst = ctx.display.DayFirst();
  const std::string text =
      std::to_string(dayFirst ? day : month) + "/" + std::to_string(dayFirst ? month : day);
  ChooseTextStyle(ctx, font_number::kBitmap, TextDirection::kVertical, 1);
  DrawTextAt(ctx, {x, ScreenMaxY(ctx) - TextPixelWidth(ctx, text)}, text);
  labelCount = 0;
}

void DrawValueScale(RideContext& ctx, long double right, long double left, long double bottom,
                    long double top, long double maximum) {
  const int step = Trunc((bottom - top) / kScaleSteps);
  ChooseTextStyle(ctx, font_number::kBitmap, TextDirection::kHorizontal, 1);
  for (int k = 0; k <= kScaleSteps; ++k) {
    const int y = Trunc(bottom - static_cast<long double>(k) * step);
    SetDrawColour(ctx, pc_colour::kLightBlue);
    DrawLine(ctx, {Trunc(left), y}, {Trunc(right), y});
    SetDrawColour(ctx, pc_colour::kYellow);
    DrawTextAt(ctx, {0, y}, ScaleLabel(k, maximum));
  }
}

std::string ScaleLabel(int k, long double maximum) {
  if (k == 0) return "    0";
  const long double value = k * maximum / kScaleSteps;
  // A 64-bit integer holds labels up to 9.2e18; larger ones (the miles of a
  // ride file written elsewhere) are the value's own digits, rounded the
  // same way, instead of a conversion that cannot hold them.
  if (!(value < 9e18L)) return RealText(value, 5, 0);
  return IntegerText(RoundHalfUp(value), 5);
}

std::string ShownChartTitle(const RideChart& chart, DistanceUnit unit) {
  std::string title = chart.title;
  if (!chart.inMiles || unit != DistanceUnit::Kilometres) return title;
  constexpr std::string_view kMiles = "Miles";
  if (const size_t at = title.find(kMiles); at != std::string::npos)
    title.replace(at, kMiles.size(), "Km");
  return title;
}

void DrawRideChart(RideContext& ctx, const RideChart& chart) {
  const int top = DrawChartTitle(ctx, pc_colour::kRed, ShownChartTitle(chart, ctx.display.units),
                                 kOwnerName, chart.timeName);
  const int maxX = ScreenMaxX(ctx);
  const int bottom = ScreenMaxY(ctx) - kBottomBand;
  const long double maximum = chart.scaleMaximum.ToLongDouble();
  const int n = static_cast<int>(chart.points.size());

  if (n > 0) {
    const long double step =
        RoundToReal48(static_cast<long double>(maxX - kPlotLeft) / static_cast<long double>(n));
    // The step is a stored real and the scale factor a 64-bit double, not the
    // extended precision of the rest: the heights round the way the charts
    // have always been drawn, pixel for pixel.
    const double factor = static_cast<double>(static_cast<long double>(bottom - top) / maximum);
    const int labelInterval = Trunc(static_cast<long double>(n) / kLabelEvery);

    const auto height = [&](const Real48& value) {
      const long double scaled = value.ToLongDouble() * static_cast<long double>(factor);
      return chart.heightRule == ChartHeightRule::TruncatedPosition ? Trunc(bottom - scaled)
                                                                    : bottom - Trunc(scaled);
    };
    HeightsOfValues heights;
    const StepOnTheBits onTheBits(step, n, maxX);

    MovePenTo(ctx, {kPlotLeft, bottom});
    OneColumnBars columnBars(ctx, bottom);
    int labelCount = 0;
    int previousX = kPlotLeft;
    int previousY = bottom;
    for (int k = 1; k <= n; ++k) {
      const ChartPoint& point = chart.points[static_cast<size_t>(k - 1)];
      ++labelCount;
      if (k == 1 || labelCount > labelInterval) {
        columnBars.Flush();
        DrawDateLabel(ctx, labelCount, point.month, point.day, Trunc(previousX + step / 2));
        MovePenTo(ctx, {previousX, previousY});
      }
      const int x = onTheBits.exact() ? onTheBits.X(k) : Trunc(kPlotLeft + k * step);
      const int y = heights.Of(point.value, height);
      if (chart.kind == ChartKind::Line) {
        DrawLineTo(ctx, {x, y});
      } else if (const int left = onTheBits.exact() ? onTheBits.Left(x) : Trunc(x - step);
                 !columnBars.Add(left, x - 1, y)) {
        columnBars.Flush();
        DrawDepthBar(ctx, {left, bottom}, {x - 1, y}, kBarDepth, BarTop::kWith);
      }
      previousX = x;
      previousY = y;
    }
    columnBars.Flush();
  }
  // Only the labels are in kilometres: the heights come from the miles.
  const long double labelled = chart.inMiles ? ShownDistance(maximum, ctx.display.units) : maximum;
  DrawValueScale(ctx, maxX, kPlotLeft, bottom, top, labelled);
}

}  // namespace spokepad
