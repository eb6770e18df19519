// The plain UTC form of a track point's time, which is read on a path of its
// own, against the C library's timegm, and refused where the full reading
// refuses it.
#include "activities/iso_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace spokepad {
namespace {

TEST(IsoTimePlainForm, AgreesWithTimegm) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  for (const Case& c :
       {Case{2024, 5, 1, 7, 30, 0}, Case{2024, 2, 29, 23, 59, 59}, Case{2023, 12, 31, 0, 0, 0},
        Case{1999, 1, 1, 12, 0, 1}, Case{2100, 3, 1, 6, 5, 4}, Case{1970, 1, 1, 0, 0, 0},
        Case{2024, 6, 30, 24, 0, 0}, Case{2016, 12, 31, 23, 59, 60}}) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    std::tm fields{};
    fields.tm_year = c.year - 1900;
    fields.tm_mon = c.month - 1;
    fields.tm_mday = c.day;
    fields.tm_hour = c.hour;
    fields.tm_min = c.minute;
    fields.tm_sec = c.second;
    const std::optional<double> read = ParseIsoTime(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, static_cast<double>(timegm(&fields))) << text;
    // The same time written with a fraction and a zone, read the long way.
    std::string zoned(text, 19);
    EXPECT_EQ(ParseIsoTime(zoned + ".000+00:00"), read) << zoned;
  }
}

TEST(IsoTimePlainForm, RefusesWhatTheFullReadingRefuses) {
  for (const char* text :
       {"2024-00-10T07:30:00Z", "2024-13-10T07:30:00Z", "2024-05-00T07:30:00Z",
        "2024-05-32T07:30:00Z", "2024-05-01T25:00:00Z", "2024-05-01T07:60:00Z",
        "2024-05-01T07:30:61Z", "2024-05-01t07:30:00Z", "2024-05-01T07:30:0aZ",
        "2024/05/01T07:30:00Z", "2024-05-01T07-30:00Z", "+024-05-01T07:30:00Z"}) {
    EXPECT_FALSE(ParseIsoTime(text)) << text;
  }
}

}  // namespace
}  // namespace spokepad
