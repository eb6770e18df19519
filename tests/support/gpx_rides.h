// GPX files of short rides for the import's tests: each ride two minutes
// northwards from its start ("2024-05-01T07" gives 07:00:00 to 07:02:00
// UTC), a point each 30 s, 0.001 degrees apart.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace spokepad::test {

inline std::string GpxTrackOfTwoMinutes(const std::string& start) {
  std::string points;
  for (int i = 0; i <= 4; ++i) {
    char point[160];
    std::snprintf(point, sizeof point,
                  "<trkpt lat=\"%.3f\" lon=\"8.0\"><time>%s:%02d:%02dZ</time></trkpt>\n",
                  47.0 + 0.001 * i, start.c_str(), i * 30 / 60, i * 30 % 60);
    points += point;
  }
  return "<trk><type>cycling</type><trkseg>\n" + points + "</trkseg></trk>\n";
}

// One track for each of `starts`, in that order.
inline std::string GpxOfTwoMinuteRides(const std::vector<std::string>& starts) {
  std::string tracks;
  for (const std::string& start : starts) tracks += GpxTrackOfTwoMinutes(start);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
         tracks + "</gpx>\n";
}

}  // namespace spokepad::test
