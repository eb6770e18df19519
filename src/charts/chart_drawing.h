// Drawing one chart of the graphic report: a title block of two lines, the
// values as one line or as 3-D bars, date labels under the plot and a value
// scale of six lines over the data. The plot runs from x = 50 to the right
// edge and from its top (below the title block) to 50 pixels above the
// bottom edge.
#pragma once
#include <string>
#include <string_view>

#include "charts/ride_chart.h"
#include "rides/ride_context.h"

namespace spokepad {

// Enters the current graphics mode itself (the screen is cleared). The
// title, the scale's labels and the date labels follow ctx.display.
void DrawRideChart(RideContext& ctx, const RideChart& chart);
// The chart's title as shown: "Total Miles" reads "Total Km" in kilometres.
std::string ShownChartTitle(const RideChart& chart, DistanceUnit unit);

// Enters the current graphics mode, writes the title in white and the line
// "Report for <owner> for <time name>" in `colour`; gives the plot top.
int DrawChartTitle(RideContext& ctx, int colour, std::string_view title, std::string_view ownerName,
                   std::string_view timeName);

// "month/day" written upwards from the bottom of the screen at x, in the
// drawing colour; sets labelCount to 0.
// ("day/month" with the day first).
void DrawDateLabel(RideContext& ctx, int& labelCount, int month, int day, int x);

// Six light blue lines from left to right, from bottom up to top in five equal
// steps, each labelled in yellow at the left edge with its share of maximum.
void DrawValueScale(RideContext& ctx, long double right, long double left, long double bottom,
                    long double top, long double maximum);
// The label of scale line k (0 at the bottom to 5 at the top): k fifths of
// maximum rounded to a whole number, halves upwards, right-aligned in five.
std::string ScaleLabel(int k, long double maximum);

}  // namespace spokepad
