// The readers of import's files on any bytes: the FIT decoder, the GPX and
// TCX readers and the CSV rows. None may crash, hang or read out of bounds,
// whatever a damaged or crafted file holds.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/fit_decoder.h"
#include "cli/import_input.h"
#include "cli/import_names.h"
#include "cli/ride_import.h"
#include "cli/xml_activities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  spokepad::DecodeFit(bytes);
  std::istringstream in(bytes);
  spokepad::ImportInput input("-", in);
  if (input.Sniff() == spokepad::ImportFormat::Xml) spokepad::ReadXmlActivities(input);
  spokepad::ImportLists lists{spokepad::DiaryNames{}};
  spokepad::ReadCsvRides(bytes, lists, [](const spokepad::RideRecord&) {});
  return 0;
}
