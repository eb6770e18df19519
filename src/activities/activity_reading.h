// How the activities of a GPS file reach their sink: read from its input
// as the bytes come, or handed on from a reading done beforehand (on
// another thread, while the files before it were taken).
#pragma once
#include "activities/activity.h"
#include "activities/import_input.h"

namespace spokepad {

class ActivityReading {
 public:
  virtual ~ActivityReading() = default;
  // The activities, problems and warnings of the FIT or XML file `input`,
  // in the order the file gives them.
  virtual void Read(ImportInput& input, ImportFormat format, ActivitySink& sink) const = 0;
};

// Reads the file then and there: FIT through our decoder, GPX and TCX
// through the XML reader.
class ActivitiesReadNow final : public ActivityReading {
 public:
  void Read(ImportInput& input, ImportFormat format, ActivitySink& sink) const override;
};

}  // namespace spokepad
