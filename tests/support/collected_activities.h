// Everything an activity reader found, kept whole: for the files of tests,
// benchmarks and fuzz targets, which are small. The import hands each
// activity on as it is read (activities/activity.h's ActivitySink), so that
// no file is held whole.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "activities/activity.h"
#include "activities/fit_decoder.h"
#include "activities/import_input.h"
#include "activities/xml_activities.h"
#include "platform/piece_source.h"

namespace spokepad {

struct ActivityFile {
  std::vector<Activity> activities;
  std::vector<ActivityProblem> problems;
  // Why a sound file gives no ride (a FIT file of settings or a course), to
  // be told; empty for an activity file.
  std::string notAnActivity;
  std::vector<ActivityProblem> warnings;
};

class ActivityCollector final : public ActivitySink {
 public:
  void TakeActivity(const Activity& activity) override { file.activities.push_back(activity); }
  void TakeProblem(ActivityProblem problem) override {
    file.problems.push_back(std::move(problem));
  }
  void NotAnActivity(std::string why) override { file.notAnActivity = std::move(why); }
  void TakeWarning(ActivityProblem warning) override {
    file.warnings.push_back(std::move(warning));
  }

  ActivityFile file;
};

// A FIT file in memory, decoded whole.
inline ActivityFile DecodeFit(std::string_view bytes) {
  ActivityCollector collector;
  DecodeFit(PiecesOf(bytes), collector);
  return std::move(collector.file);
}

// A GPX or TCX file, read whole.
inline ActivityFile ReadXmlActivities(ImportInput& input) {
  ActivityCollector collector;
  ReadXmlActivities(input, collector);
  return std::move(collector.file);
}

}  // namespace spokepad
