// TCX: one activity per <Activity>, handed on as it ends, its Sport attribute naming the sport
// (Biking, Running or Other: swims, walks, skis and the rest, no ride). The device's own figures
// are the laps' DistanceMeters and TotalTimeSeconds, summed; the track of its Trackpoints measures
// what a file without them lacks. The start is the activity's Id (its start time), else the first
// lap's StartTime.
#include <optional>

#include "activities/iso_time.h"
#include "activities/sport_names.h"
#include "activities/track_measure.h"
#include "activities/xml_activities.h"
#include "activities/xml_numbers.h"
#include "platform/shown_text.h"

namespace spokepad {

namespace {

class TcxHandler final : public XmlActivityHandler {
 public:
  explicit TcxHandler(ActivitySink& sink) : sink_(sink) {}

  bool Start(std::string_view name, std::string_view parent, const char** attributes,
             const XmlLine& line) override {
    StartElement(name, parent, attributes, line);
    return WantsText(name, parent);
  }

  void End(std::string_view name, std::string_view parent, std::string_view text,
           const XmlLine& line) override {
    if (!inActivity_) return;
    if (name == "Id" && parent == "Activity") {
      id_ = ParseIsoTime(text);
    } else if (name == "TotalTimeSeconds" && parent == "Lap") {
      Add(activity_.timerSeconds, text, line, "a lap's TotalTimeSeconds", "seconds");
    } else if (name == "DistanceMeters" && parent == "Lap") {
      Add(activity_.recordedMeters, text, line, "a lap's DistanceMeters", "meters");
    } else if (name == "Time" && parent == "Trackpoint") {
      pointTime_ = ParseIsoTime(text);
      if (!pointTime_) sink_.TakeProblem({line(), "a point time that is no ISO 8601 time"});
    } else if (name == "LatitudeDegrees" && parent == "Position") {
      latitude_ = ParseXmlDecimal(text);
    } else if (name == "LongitudeDegrees" && parent == "Position") {
      longitude_ = ParseXmlDecimal(text);
    } else if (name == "Trackpoint") {
      EndTrackpoint();
    } else if (name == "Activity" && parent == "Activities") {
      EndActivity();
    }
  }

 private:
  void StartElement(std::string_view name, std::string_view parent, const char** attributes,
                    const XmlLine& line) {
    if (name == "Activity" && parent == "Activities") {
      inActivity_ = true;
      activity_ = Activity{};
      activity_.place = line();
      measure_.Reset();
      lapStart_.reset();
      hasPoints_ = false;
      const std::string_view sport = AttributeOf(attributes, "Sport");
      activity_.sportName = std::string(sport);
      activity_.sport = SportOfWord(sport);
    } else if (!inActivity_) {
      return;
    } else if (name == "Lap" && parent == "Activity") {
      if (!lapStart_) lapStart_ = ParseIsoTime(AttributeOf(attributes, "StartTime"));
    } else if (name == "Track") {
      measure_.BreakSegment();
    } else if (name == "Trackpoint") {
      hasPoints_ = true;
      pointTime_.reset();
      latitude_.reset();
      longitude_.reset();
    }
  }

  bool WantsText(std::string_view name, std::string_view parent) const {
    if (!inActivity_) return false;
    return (name == "Id" && parent == "Activity") ||
           ((name == "TotalTimeSeconds" || name == "DistanceMeters") && parent == "Lap") ||
           (name == "Time" && parent == "Trackpoint") ||
           ((name == "LatitudeDegrees" || name == "LongitudeDegrees") && parent == "Position" &&
            TrackNeeded());
  }

  // The laps' figures stand for the ride wherever they are given, so once
  // the activity has both a distance and a time from its laps the track has
  // nothing left to tell: its points are not measured at all. A distance
  // alone still leaves the moving time to the track's steps.
  bool TrackNeeded() const { return !activity_.recordedMeters || !activity_.timerSeconds; }

  // A point without a position (indoors, or no fix yet) has no place on the
  // track; its time may still start the activity.
  void EndTrackpoint() {
    if (TrackNeeded() && latitude_ && longitude_ && *latitude_ >= -90 && *latitude_ <= 90 &&
        *longitude_ >= -180 && *longitude_ <= 180) {
      measure_.AddPoint(*latitude_, *longitude_, pointTime_);
    }
    if (pointTime_ && !firstPointTime_) firstPointTime_ = pointTime_;
  }

  void EndActivity() {
    inActivity_ = false;
    activity_.trackMeters = measure_.meters();
    activity_.movingSeconds = measure_.movingSeconds();
    // Laps with their figures but no track (a ride entered by hand) are a
    // ride all the same.
    activity_.empty = !hasPoints_ && !activity_.recordedMeters && !activity_.timerSeconds;
    std::optional<double> start = id_ ? id_ : lapStart_ ? lapStart_ : firstPointTime_;
    if (start) activity_.startUtc = static_cast<int64_t>(*start);
    id_.reset();
    firstPointTime_.reset();
    sink_.TakeActivity(activity_);
  }

  // A sum past the largest number stays infinite, for the ride to refuse
  // as the figure it is.
  void Add(std::optional<double>& sum, std::string_view text, const XmlLine& line, const char* what,
           const char* unit) {
    std::optional<double> value = ParseXmlDecimal(text);
    if (!value || *value < 0) {
      // What the file wrote (INF, NaN, 1e999 or worse) is named as it is.
      const size_t first = text.find_first_not_of(" \t\r\n");
      const std::string_view written =
          first == std::string_view::npos
              ? std::string_view()
              : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
      sink_.TakeProblem({line(), std::string(what) + " that is not a number of " + unit +
                                     " of 0 or more: " + QuotedField(written)});
      return;
    }
    sum = sum.value_or(0) + *value;
  }

  ActivitySink& sink_;
  bool inActivity_ = false;
  bool hasPoints_ = false;
  Activity activity_;
  TrackMeasure measure_;
  std::optional<double> latitude_, longitude_, pointTime_, firstPointTime_, id_, lapStart_;
};

}  // namespace

std::unique_ptr<XmlActivityHandler> MakeTcxHandler(ActivitySink& sink) {
  return std::make_unique<TcxHandler>(sink);
}

}  // namespace spokepad
