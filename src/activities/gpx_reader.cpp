// GPX: one activity per <trk>, handed on as it ends. Its points give the
// start (the first timed point; the file's metadata time when no point has
// one, which GPX puts before the tracks), the length and the moving time;
// GPX records neither distance nor timer. <type> names the sport where the
// file does.
#include <optional>

#include "activities/iso_time.h"
#include "activities/sport_names.h"
#include "activities/track_measure.h"
#include "activities/xml_activities.h"
#include "activities/xml_numbers.h"

namespace spokepad {

namespace {

class GpxHandler final : public XmlActivityHandler {
 public:
  explicit GpxHandler(ActivitySink& sink) : sink_(sink) {}

  bool Start(std::string_view name, std::string_view parent, const char** attributes,
             const XmlLine& line) override {
    StartElement(name, parent, attributes, line);
    return WantsText(name, parent);
  }

  void End(std::string_view name, std::string_view parent, std::string_view text,
           const XmlLine& line) override {
    if (name == "time" && parent == "trkpt" && inTrack_) {
      pointTime_ = ParseIsoTime(text);
      if (!pointTime_) sink_.TakeProblem({line(), "a point time that is no ISO 8601 time"});
    } else if (name == "time" && parent == "metadata") {
      fileTime_ = ParseIsoTime(text);
    } else if (name == "type" && parent == "trk" && inTrack_) {
      TakeSport(text);
    } else if (name == "trkpt" && inTrack_ && parent == "trkseg") {
      EndPoint();
    } else if (name == "trk" && inTrack_) {
      EndTrack();
    }
  }

 private:
  void StartElement(std::string_view name, std::string_view parent, const char** attributes,
                    const XmlLine& line) {
    if (name == "trk") {
      inTrack_ = true;
      activity_ = Activity{};
      activity_.place = line();
      measure_.Reset();
      hasPoints_ = false;
    } else if (name == "trkseg" && inTrack_) {
      measure_.BreakSegment();
    } else if (name == "trkpt" && inTrack_ && parent == "trkseg") {
      hasPoints_ = true;
      pointTime_.reset();
      TakePlace(attributes);
      if (!latitude_ || !longitude_ || *latitude_ < -90 || *latitude_ > 90 || *longitude_ < -180 ||
          *longitude_ > 180) {
        sink_.TakeProblem({line(),
                           "a track point without a latitude -90 to 90 and a longitude "
                           "-180 to 180"});
        latitude_.reset();
      }
    }
  }

  // lat and lon in one pass over the attributes; the first of each name
  // counts, as it would asked for by name.
  void TakePlace(const char** attributes) {
    std::string_view latitude, longitude;
    bool hasLatitude = false, hasLongitude = false;
    for (const char** a = attributes; a && *a && !(hasLatitude && hasLongitude); a += 2) {
      const std::string_view name = LocalName(a[0]);
      if (name == "lat" && !hasLatitude) {
        latitude = a[1];
        hasLatitude = true;
      } else if (name == "lon" && !hasLongitude) {
        longitude = a[1];
        hasLongitude = true;
      }
    }
    latitude_ = ParseXmlDecimal(latitude);
    longitude_ = ParseXmlDecimal(longitude);
  }

  bool WantsText(std::string_view name, std::string_view parent) const {
    return (name == "time" && (parent == "trkpt" || parent == "metadata")) ||
           (name == "type" && parent == "trk");
  }

  // A sport given by its word; nothing written says no sport. Some services
  // write numbers of their own that they do not publish (one writes 9 for a
  // run, another 1): a number is a sport not known, never taken for a ride.
  void TakeSport(std::string_view text) {
    activity_.sportName = std::string(text);
    activity_.sport = SportOfWord(text);
  }

  // A point without a good place was told at its start and is left out.
  void EndPoint() {
    if (!latitude_) return;
    measure_.AddPoint(*latitude_, *longitude_, pointTime_);
    if (pointTime_ && !firstPointTime_) firstPointTime_ = pointTime_;
  }

  void EndTrack() {
    inTrack_ = false;
    activity_.trackMeters = measure_.meters();
    activity_.movingSeconds = measure_.movingSeconds();
    activity_.empty = !hasPoints_;
    if (firstPointTime_) {
      activity_.startUtc = static_cast<int64_t>(*firstPointTime_);
    } else if (fileTime_) {
      activity_.startUtc = static_cast<int64_t>(*fileTime_);
    }
    firstPointTime_.reset();
    sink_.TakeActivity(activity_);
  }

  ActivitySink& sink_;
  bool inTrack_ = false;
  bool hasPoints_ = false;
  Activity activity_;
  TrackMeasure measure_;
  std::optional<double> latitude_, longitude_, pointTime_, firstPointTime_, fileTime_;
};

}  // namespace

std::unique_ptr<XmlActivityHandler> MakeGpxHandler(ActivitySink& sink) {
  return std::make_unique<GpxHandler>(sink);
}

}  // namespace spokepad
