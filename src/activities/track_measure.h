// The length and moving time of a track, point by point, so a track of any
// size is measured in constant memory.
//
// Length: the geodesic on the WGS84 ellipsoid between successive points of a
// segment; the jump between segments is no part of the ride.
//
// Moving time: a step between two timed points counts when the rider moved
// at 1 mph or more over it and it is no pause: not longer than
// kLongestMovingStep (a longer gap is the device stopped or paused, whatever
// the distance between its ends) and not across segments.
#pragma once
#include <future>
#include <optional>
#include <vector>

namespace spokepad {

inline constexpr double kMetersPerMile = 1609.344;
inline constexpr double kSlowestMovingMetersPerSecond = kMetersPerMile / 3600.0;
inline constexpr double kLongestMovingStep = 60.0;  // seconds

// The geodesics, the costly part of a long track, are worked out on a thread
// of their own a batch of points at a time while the file is still being
// read: the sums are made in the same order, so the figures are the same to
// the last bit as one thread's.
class TrackMeasure {
 public:
  TrackMeasure() = default;
  ~TrackMeasure();
  TrackMeasure(const TrackMeasure&) = delete;
  TrackMeasure& operator=(const TrackMeasure&) = delete;

  // time: seconds on any fixed scale; none for a point without one.
  void AddPoint(double latitude, double longitude, std::optional<double> time);
  // The next point begins a new segment.
  void BreakSegment() { breakBeforeNext_ = true; }
  // Forgets every point, for the next track.
  void Reset();

  // The figures of every point so far.
  double meters();
  double movingSeconds();

 private:
  struct Point {
    double latitude;
    double longitude;
    double time;
    bool hasTime;
    bool breakBefore;
  };
  struct Sums {
    bool hasLast = false;
    Point last{};
    double meters = 0;
    double movingSeconds = 0;
    void Add(const Point& point);
  };
  // Hands the points gathered so far to the thread, once the batch before
  // them is done.
  void SendBatch();
  void WaitForBatch();
  void Settle();

  std::vector<Point> gathering_;
  std::vector<Point> measuring_;
  std::future<void> batch_;
  Sums sums_;  // the thread's while a batch is measured, else this one's
  bool breakBeforeNext_ = false;
};

// The geodesic distance in meters between two points on the WGS84 ellipsoid:
// a short step (a track's usual one) in closed form, within 1e-9 of the
// step, a longer one exactly.
double GeodesicMeters(double latitude1, double longitude1, double latitude2, double longitude2);

// The short step's closed form: the ellipsoid laid flat at the step's middle
// latitude, its meridian and prime-vertical radii there.
double ShortStepMeters(double latitude1, double longitude1, double latitude2, double longitude2);

// The exact geodesic, whatever the step.
double ExactGeodesicMeters(double latitude1, double longitude1, double latitude2,
                           double longitude2);

}  // namespace spokepad
