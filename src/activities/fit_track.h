// The track of a FIT file's records, measured once: each session (or the
// file as a whole, when the device wrote no session) takes the part of it
// between its start and end times from the running sums at its ends, so a
// file of many sessions costs one pass over its records, not one each.
#pragma once
#include <cstdint>
#include <vector>

namespace spokepad {

struct FitTrackPoint {
  uint32_t time = 0;     // FIT time
  int32_t latitude = 0;  // semicircles
  int32_t longitude = 0;
};

struct TrackPart {
  double meters = 0;
  double movingSeconds = 0;
};

class FitTrack {
 public:
  // The points in the order of the file. A track runs forward in time; a
  // file whose records go back (files put back to back, a clock set back)
  // is measured in the order of its times, so each span is one run of it.
  explicit FitTrack(std::vector<FitTrackPoint> points);

  // The length and moving time of the points timed from `start` to `end`
  // (FIT times, both included), as TrackMeasure measures them.
  TrackPart Between(int64_t start, int64_t end) const;

 private:
  std::vector<FitTrackPoint> points_;
  // Before each point, the sums of the steps up to it: a span's figures are
  // the difference of the sums at its ends, the same to the last bit as a
  // new pass for a span from the first point.
  std::vector<double> meters_;
  std::vector<uint32_t> movingSeconds_;  // steps are whole seconds, at most a minute
};

}  // namespace spokepad
