/*
 * Picks the reader by format alone: FIT is decoded from the input's pieces, everything else goes
 * to the XML reader.
 */
#include "activities/activity_reading.h"

#include "activities/fit_decoder.h"
#include "activities/xml_activities.h"

namespace spokepad {

void ActivitiesReadNow::Read(ImportInput& input, ImportFormat format, ActivitySink& sink) const {
  if (format == ImportFormat::Fit) {
    DecodeFit(input.Pieces(), sink);
  } else {
    ReadXmlActivities(input, sink);
  }
}

}  // namespace spokepad
