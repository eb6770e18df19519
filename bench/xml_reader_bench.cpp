// The GPX and TCX readers beside expat alone on the same files, on one core:
// a bare parse with empty handlers, fed the same pieces as the import reads
// (through ImportInput), is the floor no reader on expat can go under. The
// target is the reader within 1.2 times that floor. Both are timed in the
// same iteration, one after the other, in CPU time of the whole process (any
// thread the reader starts counts), so a busy machine slows both alike.
//
// The files are what a head unit or a tracking site writes for a one-hour
// ride with a point a second: GPX with lat, lon, ele and time; TCX with
// laps of TotalTimeSeconds and DistanceMeters and trackpoints of time,
// position, altitude, distance and heart rate.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "activities/import_input.h"
#include "activities/xml_activities.h"
#include "support/collected_activities.h"

namespace spokepad {
namespace {

constexpr double kTargetRatio = 1.2;
constexpr int kRides = 8;
constexpr int kSecondsPerRide = 3600;

// A file in memory, given as an import reads a file that is no regular one.
class MemoryBytes final : public InputBytes {
 public:
  explicit MemoryBytes(const std::string& bytes) : bytes_(bytes) {}
  Outcome Read(char* into, size_t count) override {
    const size_t n = std::min(count, bytes_.size() - at_);
    bytes_.copy(into, n, at_);
    at_ += n;
    return {n, false, 0, {}};
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

ImportInput InputOf(const std::string& file) {
  return ImportInput(std::make_unique<MemoryBytes>(file), kMostStreamedBytes);
}

// A ride wandering north-east at some 6 m/s, with the jitter of a GPS fix.
struct RidePoint {
  double latitude, longitude, elevation, meters;
  int heartRate;
  char time[32];
};

RidePoint PointOf(int ride, int second) {
  RidePoint p{};
  const double wobble = (second * 7919 % 13) * 0.0000011;
  p.latitude = 47.3769230 + second * 0.0000382 + wobble;
  p.longitude = 8.5417120 + second * 0.0000417 - wobble;
  p.elevation = 408.2 + (second % 600) * 0.07;
  p.meters = second * 6.13;
  p.heartRate = 118 + second * 31 % 47;
  const int t = 6 * 3600 + second;
  std::snprintf(p.time, sizeof p.time, "2024-05-%02dT%02d:%02d:%02dZ", 1 + ride, t / 3600,
                t / 60 % 60, t % 60);
  return p;
}

std::string GpxRide(int ride) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<metadata><time>2024-05-01T06:00:00Z</time>"
      "</metadata>\n<trk><name>Morning Ride</name><type>cycling</type><trkseg>\n";
  char line[256];
  for (int s = 0; s < kSecondsPerRide; ++s) {
    const RidePoint p = PointOf(ride, s);
    const int n = std::snprintf(line, sizeof line,
                                "   <trkpt lat=\"%.7f\" lon=\"%.7f\">\n    <ele>%.1f</ele>\n"
                                "    <time>%s</time>\n   </trkpt>\n",
                                p.latitude, p.longitude, p.elevation, p.time);
    gpx.append(line, static_cast<size_t>(n));
  }
  return gpx + "</trkseg></trk>\n</gpx>\n";
}

std::string TcxRide(int ride) {
  std::string tcx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase "
      "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n <Activities>\n"
      "  <Activity Sport=\"Biking\">\n   <Id>" +
      std::string(PointOf(ride, 0).time) + "</Id>\n";
  constexpr int kLapSeconds = 900;
  char line[768];
  for (int lap = 0; lap < kSecondsPerRide / kLapSeconds; ++lap) {
    const RidePoint start = PointOf(ride, lap * kLapSeconds);
    int n = std::snprintf(line, sizeof line,
                          "   <Lap StartTime=\"%s\">\n    <TotalTimeSeconds>%d.0</TotalTimeSeconds>"
                          "\n    <DistanceMeters>%.2f</DistanceMeters>\n    <Intensity>Active"
                          "</Intensity>\n    <TriggerMethod>Manual</TriggerMethod>\n    <Track>\n",
                          start.time, kLapSeconds, kLapSeconds * 6.13);
    tcx.append(line, static_cast<size_t>(n));
    for (int s = lap * kLapSeconds; s < (lap + 1) * kLapSeconds; ++s) {
      const RidePoint p = PointOf(ride, s);
      n = std::snprintf(line, sizeof line,
                        "     <Trackpoint>\n      <Time>%s</Time>\n      <Position>\n"
                        "       <LatitudeDegrees>%.7f</LatitudeDegrees>\n"
                        "       <LongitudeDegrees>%.7f</LongitudeDegrees>\n      </Position>\n"
                        "      <AltitudeMeters>%.1f</AltitudeMeters>\n"
                        "      <DistanceMeters>%.2f</DistanceMeters>\n"
                        "      <HeartRateBpm>\n       <Value>%d</Value>\n      </HeartRateBpm>\n"
                        "     </Trackpoint>\n",
                        p.time, p.latitude, p.longitude, p.elevation, p.meters, p.heartRate);
      tcx.append(line, static_cast<size_t>(n));
    }
    tcx += "    </Track>\n   </Lap>\n";
  }
  return tcx + "  </Activity>\n </Activities>\n</TrainingCenterDatabase>\n";
}

// The least an expat reader does: the same pieces into a parser with
// handlers that do nothing.
void StartNothing(void*, const char*, const char**) {}
void EndNothing(void*, const char*) {}
void TextNothing(void*, const char*, int) {}

bool ExpatAlone(const std::string& file) {
  ImportInput input = InputOf(file);
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetElementHandler(parser, StartNothing, EndNothing);
  XML_SetCharacterDataHandler(parser, TextNothing);
  std::string piece;
  bool ok = true;
  while (ok && input.NextPiece(piece)) {
    ok =
        XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), XML_FALSE) == XML_STATUS_OK;
  }
  if (ok) ok = XML_Parse(parser, "", 0, XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

bool ReadOne(const std::string& file) {
  ImportInput input = InputOf(file);
  const ActivityFile read = ReadXmlActivities(input);
  benchmark::DoNotOptimize(read);
  return read.problems.empty() && read.activities.size() == 1 && !read.activities[0].empty;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void SideBySide(benchmark::State& state, const std::vector<std::string>& files) {
  size_t bytes = 0;
  for (const std::string& file : files) bytes += file.size();
  double expatSeconds = 0, readerSeconds = 0;
  for (auto _ : state) {
    double start = ProcessSeconds();
    for (const std::string& file : files) {
      if (!ExpatAlone(file)) {
        state.SkipWithError("expat refuses the file");
        return;
      }
    }
    const double expat = ProcessSeconds() - start;
    start = ProcessSeconds();
    for (const std::string& file : files) {
      if (!ReadOne(file)) {
        state.SkipWithError("the reader does not find the file's one ride");
        return;
      }
    }
    const double reader = ProcessSeconds() - start;
    expatSeconds += expat;
    readerSeconds += reader;
    state.SetIterationTime(reader);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["expat_MB/s"] = static_cast<double>(bytes) * iterations / expatSeconds / 1e6;
  state.counters["ratio"] = readerSeconds / expatSeconds;
  state.counters["target_ratio"] = kTargetRatio;
  state.SetLabel(std::to_string(files.size()) + " one-hour rides, " +
                 std::to_string(bytes / files.size() / 1000) + " kB each; reader / expat alone");
}

void BM_GpxBesideExpat(benchmark::State& state) {
  std::vector<std::string> files;
  for (int ride = 0; ride < kRides; ++ride) files.push_back(GpxRide(ride));
  SideBySide(state, files);
}
BENCHMARK(BM_GpxBesideExpat)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

void BM_TcxBesideExpat(benchmark::State& state) {
  std::vector<std::string> files;
  for (int ride = 0; ride < kRides; ++ride) files.push_back(TcxRide(ride));
  SideBySide(state, files);
}
BENCHMARK(BM_TcxBesideExpat)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
