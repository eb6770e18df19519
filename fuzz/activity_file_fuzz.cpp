// The readers of import's files on any bytes: the FIT decoder, the GPX and
// TCX readers and the CSV rows. None may crash, hang or read out of bounds,
// whatever a damaged or crafted file holds.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "activities/fit_decoder.h"
#include "activities/import_input.h"
#include "activities/xml_activities.h"
#include "rides/csv_import.h"
#include "rides/import_names.h"
#include "support/collected_activities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  spokepad::DecodeFit(bytes);
  // Random bytes seldom pass the CRC: the same bytes again with a header
  // and a CRC that fit them, so the records behind them are read too.
  if (bytes.size() >= 16) {
    std::string fit = bytes;
    fit[0] = 14;
    const size_t records = fit.size() - 16;
    for (int i = 0; i < 4; ++i) fit[4 + i] = static_cast<char>((records >> (8 * i)) & 0xFF);
    fit.replace(8, 4, ".FIT");
    fit[12] = fit[13] = 0;
    const uint16_t crc = spokepad::FitCrc(std::string_view(fit).substr(0, fit.size() - 2));
    fit[fit.size() - 2] = static_cast<char>(crc & 0xFF);
    fit[fit.size() - 1] = static_cast<char>(crc >> 8);
    spokepad::DecodeFit(fit);
  }
  std::istringstream in(bytes);
  spokepad::ImportInput input("-", in);
  if (input.Sniff() == spokepad::ImportFormat::Xml) spokepad::ReadXmlActivities(input);
  spokepad::ImportLists lists{spokepad::DiaryNames{}};
  spokepad::ReadCsvRides(
      spokepad::PiecesOf(bytes), lists, [](const spokepad::RideRecord&) {},
      [](spokepad::ImportProblem) {});
  return 0;
}
