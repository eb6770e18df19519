// GPX and TCX files into the diary: lengths against GeographicLib's Python
// port on the same tracks, moving times worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/import_helpers.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::Import;
using test::Rides;
using test::Write;

// Time and elevation are kept as text so that a test can give exact spellings, such as fractions
// of a second, or leave the element out with an empty string.
struct Point {
  double lat, lon;
  std::string time;  // empty: none
  std::string elevation;
};

// std::to_string writes six decimals, about 0.1 m of latitude, so the smallest step used here,
// 0.000027 degrees, survives. Each point takes one line, and the line numbers expected in messages
// count on that.
std::string GpxPoint(const Point& p) {
  std::string text =
      "<trkpt lat=\"" + std::to_string(p.lat) + "\" lon=\"" + std::to_string(p.lon) + "\">";
  if (!p.elevation.empty()) text += "<ele>" + p.elevation + "</ele>";
  if (!p.time.empty()) text += "<time>" + p.time + "</time>";
  return text + "</trkpt>\n";
}

std::string Gpx(const std::string& tracks) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
         "<metadata><time>2024-03-02T10:00:00Z</time></metadata>\n" +
         tracks + "</gpx>\n";
}

// Takes two lines more than it has points, one for each segment tag.
std::string Segment(const std::vector<Point>& points) {
  std::string text = "<trkseg>\n";
  for (const Point& p : points) text += GpxPoint(p);
  return text + "</trkseg>\n";
}

// 50 m north every 10 s (5 m/s) for six steps: 60 s of riding; then 40 s
// standing, and 10 s creeping 3 m (under 1 mph): not riding. A second
// segment five minutes on: four steps of 150 m in 20 s (60 s of riding, the
// last two steps without a time on one side), so 120 s: 2 minutes.
std::vector<std::vector<Point>> TwoSegments() {
  std::vector<Point> first;
  for (int i = 0; i <= 6; ++i) {
    const int seconds = i * 10;
    // The text is 20 characters and its closing zero, so 32 bytes are enough. At i = 6 the 60
    // seconds become 01:00, since the minutes are split off.
    char time[32];
    std::snprintf(time, sizeof time, "2024-03-02T11:%02d:%02dZ", seconds / 60, seconds % 60);
    // A step of 0.00045 degrees of latitude is about 50 m. Every other point has an elevation, so
    // the reader meets both forms within a segment.
    first.push_back({47.0 + i * 0.00045, 8.0, time, i % 2 ? "" : "410.5"});
  }
  first.push_back({first.back().lat, 8.0, "2024-03-02T11:01:40Z", ""});
  // 0.000027 degrees is about 3 m, so this step runs at 0.3 m/s, below the 0.45 m/s that 1 mph
  // comes to.
  first.push_back({first.back().lat + 0.000027, 8.0, "2024-03-02T11:01:50Z", ""});
  // The steps with a time at both ends last 20, 20 and 20.5 s. With the 60 s of the first segment
  // that makes 120.5 s, stored as 2 minutes. The point without a time leaves the steps on both its
  // sides untimed.
  std::vector<Point> second = {
      {47.01, 8.01, "2024-03-02T11:06:50Z", ""},
      {47.01135, 8.01, "2024-03-02T11:07:10Z", "400"},
      {47.0127, 8.01, "2024-03-02T11:07:30Z", ""},
      {47.01405, 8.01, "2024-03-02T11:07:50.5Z", ""},
      {47.0154, 8.01, "", ""},
      {47.01675, 8.01, "2024-03-02T11:08:30Z", ""},
  };
  return {first, second};
}

TEST(TrackImport, AGpxTrackIsMeasuredOnTheEllipsoid) {
  test::TempDir files, data;
  test::TimeZone zone("Europe/Zurich");
  std::string track = "<trk><name>Morning</name><type>cycling</type>\n";
  // Both segments go into one trk element, so they are one ride; the five minutes between them
  // must not count as riding.
  for (const auto& segment : TwoSegments()) track += Segment(segment);
  track += "</trk>\n";
  const std::string running =
      "<trk><type>running</type>" +
      Segment({{1, 1, "2024-03-05T07:00:00Z", ""}, {1.001, 1, "2024-03-05T07:01:00Z", ""}}) +
      "</trk>\n";
  const fs::path gpx = files.path() / "ride.gpx";
  Write(gpx, Gpx(track + running));

  test::ImportOutcome outcome = Import(data.path(), {gpx.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, gpx.string() +
                             ":25: an activity of 'running' left out: not a bike ride (--any-sport "
                             "takes it)\n1 ride imported\n"
                             "1 activity of other sports left out (1 running)\n");
  // The reference gives one length in metres for each track, the running one included. Hence two
  // lengths for one imported ride, which is the first.
  const std::vector<double> reference = test::ReferenceLengths(gpx);
  ASSERT_EQ(reference.size(), 2u);
  const RideTable rides = Rides(data.path());
  ASSERT_EQ(rides.rideCount(), 1);
  const double miles = static_cast<double>(rides.Slot(1).miles.ToLongDouble());
  // The tolerance is one part in 10,000. On these north-south steps at 47 degrees a sphere of the
  // earth's mean radius would be out by about two parts, so it would not do.
  EXPECT_NEAR(miles, reference[0] / 1609.344, reference[0] / 1609.344 * 1e-4);
  EXPECT_EQ(rides.Slot(1).hours, 0);
  EXPECT_EQ(rides.Slot(1).minutes, 2);
  EXPECT_EQ(rides.Slot(1).month, 3);
  EXPECT_EQ(rides.Slot(1).day, 2);
}

TEST(TrackImport, ATcxActivityHasItsLapsFiguresElseItsTrack) {
  test::TempDir files, data;
  // Eight hours behind UTC in January, so that a start early in the UTC day falls on the day
  // before.
  test::TimeZone zone("America/Los_Angeles");
  // Each trackpoint has a DistanceMeters of its own, with the value 1. It shares its name with the
  // lap's figure and must not be mixed up with it.
  auto trackpoint = [](const char* time, double lat, double lon) {
    return std::string("<Trackpoint><Time>") + time + "</Time><Position><LatitudeDegrees>" +
           std::to_string(lat) + "</LatitudeDegrees><LongitudeDegrees>" + std::to_string(lon) +
           "</LongitudeDegrees></Position><DistanceMeters>1</DistanceMeters></Trackpoint>\n";
  };
  const std::string tcx =
      "<?xml version=\"1.0\"?>\n"
      "<TrainingCenterDatabase "
      "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
      "<Activities>\n"
      // 2 January 05:00 UTC is 1 January in Los Angeles.
      "<Activity Sport=\"Biking\"><Id>2024-01-02T05:00:00Z</Id>\n"
      "<Lap StartTime=\"2024-01-02T05:00:00Z\"><TotalTimeSeconds>300</TotalTimeSeconds>"
      "<DistanceMeters>1000.5</DistanceMeters><Track>" +
      trackpoint("2024-01-02T05:00:00Z", 34, -118) +
      trackpoint("2024-01-02T05:00:10Z", 34.001, -118) +
      "</Track></Lap>\n"
      "<Lap StartTime=\"2024-01-02T05:05:00Z\"><TotalTimeSeconds>330.4</TotalTimeSeconds>"
      "<DistanceMeters>2000</DistanceMeters></Lap>\n"
      "</Activity>\n"
      "<Activity Sport=\"Running\"><Id>2024-01-03T05:00:00Z</Id><Lap "
      "StartTime=\"2024-01-03T05:00:00Z\"><TotalTimeSeconds>600</TotalTimeSeconds>"
      "<DistanceMeters>2000</DistanceMeters></Lap></Activity>\n"
      // No figures in the laps: two tracks, 20 s and 30 s of riding at 5.5 m/s.
      "<Activity Sport=\"Biking\"><Id>2024-01-04T16:00:00-08:00</Id>\n"
      "<Lap StartTime=\"2024-01-05T00:00:00Z\"><Track>" +
      trackpoint("2024-01-05T00:00:00Z", 34, -118) +
      trackpoint("2024-01-05T00:00:10Z", 34.0005, -118) +
      trackpoint("2024-01-05T00:00:20Z", 34.001, -118) + "</Track><Track>" +
      trackpoint("2024-01-05T00:10:00Z", 34.01, -118.01) +
      trackpoint("2024-01-05T00:10:30Z", 34.01, -118.0118) +
      "</Track></Lap>\n"
      "</Activity>\n"
      "</Activities></TrainingCenterDatabase>\n";
  const fs::path file = files.path() / "export.tcx";
  Write(file, tcx);
  test::ImportOutcome outcome = Import(data.path(), {file.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const RideTable rides = Rides(data.path());
  ASSERT_EQ(rides.rideCount(), 2);
  EXPECT_EQ(rides.Slot(1).month, 1);
  EXPECT_EQ(rides.Slot(1).day, 1);
  // The laps give 1000.5 + 2000 = 3000.5 m. Equal bytes, not just near ones, show that neither the
  // track in the first lap nor the trackpoints' distances went into the sum.
  EXPECT_EQ(rides.Slot(1).miles.bytes, Real48::FromDouble(3000.5L / 1609.344L).bytes);
  // 300 + 330.4 s is 10.5 minutes and a little, which rounds up to 11.
  EXPECT_EQ(rides.Slot(1).minutes, 11);  // 630.4 s
  const std::vector<double> reference = test::ReferenceLengths(file);
  // One length for each activity in the file, whether imported or not, so the second ride is
  // compared with the third length.
  ASSERT_EQ(reference.size(), 3u);
  // The Id 16:00 at -08:00 is midnight UTC of 5 January, but still 4 January in local time.
  EXPECT_EQ(rides.Slot(2).day, 4);
  const double miles = static_cast<double>(rides.Slot(2).miles.ToLongDouble());
  EXPECT_NEAR(miles, reference[2] / 1609.344, reference[2] / 1609.344 * 1e-4);
  // 20 s and 30 s in the two tracks. Counting the gap of more than nine minutes between them would
  // give 11 minutes instead of 1.
  EXPECT_EQ(rides.Slot(2).minutes, 1);  // 50 s
}

// Lap times a TCX file can hold that are no ride's: laps adding up past the
// largest number, the schema's INF, a time of ages. Each is told as the
// file's figure, at its activity or at its lap.
TEST(TrackImport, ATcxsAbsurdLapTimesAreToldAsWhatTheyAre) {
  test::TempDir files, data;
  auto activity = [](const std::string& laps) {
    return "<Activity Sport=\"Biking\"><Id>2024-01-02T05:00:00Z</Id>\n" + laps + "</Activity>\n";
  };
  // The seconds are passed as text, so values that no number formatting would write, such as INF
  // between spaces, reach the reader as they are.
  auto lap = [](const std::string& seconds) {
    return "<Lap><TotalTimeSeconds>" + seconds +
           "</TotalTimeSeconds><DistanceMeters>1000</DistanceMeters></Lap>\n";
  };
  const fs::path file = files.path() / "absurd.tcx";
  Write(file, "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>\n" +
                  activity(lap("1.7e308") + lap("1.7e308")) + activity(lap("1e19")) +
                  activity(lap(" INF ")) + "</Activities></TrainingCenterDatabase>\n");
  test::ImportOutcome outcome = Import(data.path(), {file.string()});
  EXPECT_EQ(outcome.code, 65);
  // A lap that cannot be read is the one problem told here; the other two activities are not
  // mentioned until it is gone. The spaces around INF are trimmed in the message.
  EXPECT_EQ(outcome.err, file.string() +
                             ":11: a lap's TotalTimeSeconds that is not a number of seconds of 0 " +
                             "or more: 'INF'\n");
  Write(file, "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>\n" +
                  activity(lap("1.7e308") + lap("1.7e308")) + activity(lap("1e19")) +
                  "</Activities></TrainingCenterDatabase>\n");
  outcome = Import(data.path(), {file.string()});
  EXPECT_EQ(outcome.code, 65);
  // Two laps of 1.7e308 are each a valid double, but their sum passes the largest one, about
  // 1.8e308, and becomes infinity. 1e19 stays finite, but it is more than a signed 64-bit integer
  // can hold. Both are told at the line where their activity starts.
  EXPECT_EQ(outcome.err,
            file.string() + ":3: a riding time that is not a number of seconds (inf)\n" +
                file.string() + ":7: a riding time of 1e+19 seconds, more than any ride\n");
}

// A track on one line: two points 111 m apart a minute apart.
std::string OneLineTrack(const std::string& type, const std::string& day) {
  // Makes exactly one line, so that a track's place in the list gives its line number. An empty
  // type leaves the element out altogether. 111 m in a minute is about 1.8 m/s, fast enough to
  // count as riding.
  return "<trk>" + (type.empty() ? std::string() : "<type>" + type + "</type>") +
         "<trkseg><trkpt lat=\"1\" lon=\"1\"><time>2024-05-" + day +
         "T10:00:00Z</time></trkpt><trkpt lat=\"1.001\" lon=\"1\"><time>2024-05-" + day +
         "T10:01:00Z</time></trkpt></trkseg></trk>\n";
}

TEST(TrackImport, OnlyCyclingOfAnyKindIsARideAndSportsAreToldInWords) {
  test::TempDir files, data;
  test::TimeZone zone("UTC");
  const fs::path gpx = files.path() / "sports.gpx";
  // Lines 4 to 9, one track each.
  Write(gpx, Gpx(OneLineTrack("road_biking", "01") + OneLineTrack("9", "02") +
                 OneLineTrack("motorcycling", "03") + OneLineTrack("VirtualRide", "04") +
                 OneLineTrack("", "05") + OneLineTrack("hiking", "06")));
  const fs::path tcx = files.path() / "swim.tcx";
  Write(tcx,
        "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>\n"
        "<Activity Sport=\"Other\"><Id>2024-05-07T07:00:00Z</Id><Lap><TotalTimeSeconds>1800"
        "</TotalTimeSeconds><DistanceMeters>1500</DistanceMeters></Lap></Activity>\n"
        "</Activities></TrainingCenterDatabase>\n");
  test::ImportOutcome outcome = Import(data.path(), {gpx.string(), tcx.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::string leftOut = " left out: not a bike ride (--any-sport takes it)\n";
  // "motorcycling" contains "cycling" and is still refused, so finding that word inside a type is
  // not enough. The track without a type passes as a ride. With equal counts, the summary lists
  // the sports in byte order, capitals first.
  EXPECT_EQ(outcome.err,
            gpx.string() + ":5: an activity of an unknown sport code 9" + leftOut + gpx.string() +
                ":6: an activity of 'motorcycling'" + leftOut + gpx.string() +
                ":9: an activity of 'hiking'" + leftOut + tcx.string() +
                ":3: an activity of 'Other'" + leftOut +
                "3 rides imported\n"
                "4 activities of other sports left out (1 Other, 1 hiking, 1 motorcycling, 1 "
                "unknown sport code 9)\n");
  const RideTable rides = Rides(data.path());
  ASSERT_EQ(rides.rideCount(), 3);
  // Days 1, 4 and 5 are road_biking, VirtualRide and the track without a type, which tells which
  // three of the six came in.
  EXPECT_EQ(rides.Slot(1).day, 1);
  EXPECT_EQ(rides.Slot(2).day, 4);
  EXPECT_EQ(rides.Slot(3).day, 5);

  // --any-sport takes them all, the swim too.
  test::TempDir everything;
  // Goes to a fresh folder, since the three rides already in data would otherwise be counted as
  // repeats. Six tracks and the one TCX activity make 7.
  outcome = Import(everything.path(), {"--any-sport", gpx.string(), tcx.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "7 rides imported\n");
}

// What devices leave behind: a GPX track without a point, a TCX activity
// without a trackpoint or a lap's figures. Each is one line, and the rest of
// the file is imported.
TEST(TrackImport, ATrackWithoutPointsIsLeftOutAsEmpty) {
  test::TempDir files, data;
  test::TimeZone zone("UTC");
  const fs::path gpx = files.path() / "empty.gpx";
  Write(gpx, Gpx("<trk><name>Paused</name></trk>\n<trk><trkseg></trkseg></trk>\n" +
                 OneLineTrack("cycling", "01")));
  const fs::path tcx = files.path() / "empty.tcx";
  // The first activity has a lap without figures or track and is empty. The second has figures but
  // no track, which is enough for a ride.
  Write(tcx,
        "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>\n"
        "<Activity Sport=\"Biking\"><Id>2024-05-02T07:00:00Z</Id><Lap StartTime=\""
        "2024-05-02T07:00:00Z\"/></Activity>\n"
        "<Activity Sport=\"Biking\"><Id>2024-05-03T07:00:00Z</Id><Lap><TotalTimeSeconds>600"
        "</TotalTimeSeconds><DistanceMeters>3000</DistanceMeters></Lap></Activity>\n"
        "</Activities></TrainingCenterDatabase>\n");
  test::ImportOutcome outcome = Import(data.path(), {gpx.string(), tcx.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::string empty = ": an activity without any track point left out as empty\n";
  EXPECT_EQ(outcome.err, gpx.string() +
                             ":4: an activity without any track point left out as "
                             "empty, and 1 more\n" +
                             tcx.string() + ":3" + empty + "2 rides imported\n");
  const RideTable rides = Rides(data.path());
  ASSERT_EQ(rides.rideCount(), 2);
  EXPECT_EQ(rides.Slot(1).day, 1);
  EXPECT_EQ(rides.Slot(2).day, 3);  // laps entered by hand, no track: a ride
  EXPECT_EQ(rides.Slot(2).minutes, 10);

  // Thousands of them are one line, not thousands.
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "<trk></trk>";
  const fs::path leftovers = files.path() / "leftovers.gpx";
  Write(leftovers, Gpx(many + "\n" + OneLineTrack("cycling", "09")));
  test::TempDir other;
  outcome = Import(other.path(), {leftovers.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, leftovers.string() +
                             ":4: an activity without any track point left out as empty, and "
                             "2,999 more\n1 ride imported\n");
}

TEST(TrackImport, BadTracksAreProblemsWithTheirLines) {
  test::TempDir files, data;
  const fs::path bad = files.path() / "bad.gpx";
  Write(bad, Gpx("<trk><trkseg>\n<trkpt lat=\"95\" lon=\"1\"/>\n</trkseg></trk>\n"
                 "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"><time>2024-05-01T10:00:00Z</time></trkpt>"
                 "</trkseg></trk>\n<trk>"));
  const fs::path other = files.path() / "other.xml";
  // A root that ends where it starts: the reader stops in its start.
  Write(other, "<kml/>");
  test::ImportOutcome outcome = Import(data.path(), {bad.string(), other.string()});
  EXPECT_EQ(outcome.code, 65);
  // A bad point does not stop the reading: the broken XML further down is told as well, and so is
  // the second file. One run thus names the problems of both files in the order they were given.
  EXPECT_EQ(outcome.err,
            bad.string() +
                ":5: a track point without a latitude -90 to 90 and a longitude -180 "
                "to 180\n" +
                bad.string() + ":8: not well-formed XML: mismatched tag\n" + other.string() +
                ":1: an XML file that is neither GPX nor TCX (its root element is kml)\n");
  // Nothing of the diary was written; the writer's lock file is all there is.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(data.path()))
    names.push_back(entry.path().filename().string());
  // With a single name expected, the unspecified order of directory_iterator does not matter.
  EXPECT_EQ(names, std::vector<std::string>{"SPOKEPAD.LCK"});
}

}  // namespace
}  // namespace spokepad
