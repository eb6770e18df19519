// The export's rows against rows made field by field the plain way: each
// name turned to UTF-8, guarded and quoted on its own, each number by
// std::to_string, each distance by its own text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/ride_export.h"
#include "platform/pc_text.h"
#include "rides/csv.h"
#include "rides/miles_text.h"
#include "rides/shown_distance.h"

namespace spokepad {
namespace {

std::string PlainCsv(const RideTable& rides, const DiaryNames& names, DistanceUnit unit) {
  std::vector<std::string> header(kRideCsvColumns.begin(), kRideCsvColumns.end());
  if (unit == DistanceUnit::Kilometres)
    header[kRideCsvMilesColumn] = std::string(kRideCsvKilometresColumn);
  std::string csv = CsvLine(header);
  const auto name = [&](size_t list, int position) {
    return FormulaGuarded(PcTextToUtf8(NameAtPosition(names.lists[list], position)));
  };
  for (const RideRecord& ride : rides.slots) {
    csv += CsvLine(
        {std::to_string(ride.month), std::to_string(ride.day), name(0, ride.bike),
         unit == DistanceUnit::Kilometres ? KilometreText(ride.miles) : MilesText(ride.miles),
         std::to_string(ride.hours), std::to_string(ride.minutes), name(1, ride.start),
         name(2, ride.destination), name(3, ride.route)});
  }
  return csv;
}

TEST(RideExportFields, RowsAreThoseMadeFieldByField) {
  DiaryNames names;
  // Quotes, commas, formula starts, PC characters beyond ASCII and control
  // codes; one list missing altogether.
  names.lists[0] = std::vector<std::string>{"Road", "Trek, \"red\"", "T\x82l\x82", ""};
  names.lists[1] = std::vector<std::string>{"=Work", "'+Home", "Lake\x01", "-5"};
  names.lists[2] = std::nullopt;
  names.lists[3] = std::vector<std::string>{"@Ridge", "Canal"};
  std::mt19937 random(5);
  RideTable rides;
  for (int i = 0; i < 3000; ++i) {
    RideRecord ride;
    // Positions in, before and past each list, and fields a file written
    // elsewhere could hold (below zero, past a month).
    ride.month = static_cast<int16_t>(static_cast<int>(random() % 15) - 1);
    ride.day = static_cast<int16_t>(random() % 33);
    ride.bike = static_cast<int16_t>(static_cast<int>(random() % 8) - 2);
    ride.start = static_cast<int16_t>(static_cast<int>(random() % 8) - 2);
    ride.destination = static_cast<int16_t>(random() % 3);
    ride.route = static_cast<int16_t>(random() % 4);
    ride.hours = static_cast<int16_t>(i == 0 ? -32768 : static_cast<int>(random() % 30));
    ride.minutes = static_cast<int16_t>(i == 1 ? 32767 : static_cast<int>(random() % 60));
    ride.miles = Real48::FromDouble(static_cast<long double>(random() % 5000) / 10.0L);
    rides.slots.push_back(ride);
  }
  for (DistanceUnit unit : {DistanceUnit::Miles, DistanceUnit::Kilometres}) {
    EXPECT_EQ(RidesAsCsv(rides, names, unit), PlainCsv(rides, names, unit));
  }
}

// Names about as long as the copy width of a field and far longer, quoted
// ones among them, and distances of any bytes (the longest texts a Real48
// has, the smallest and the largest): rows of every length, enough of them
// to fill several pieces, all as the plain way makes them.
TEST(RideExportFields, RowsOfLongNamesAndDistancesAreThoseMadeFieldByField) {
  const auto name = [](size_t length, char fill) { return std::string(length, fill); };
  DiaryNames names;
  names.lists[0] = std::vector<std::string>{name(31, 'a'), name(32, 'b'), name(33, 'c')};
  names.lists[1] = std::vector<std::string>{name(500, '"'), "=" + name(40, ',')};
  names.lists[2] = std::vector<std::string>{name(2000, 'd'), ""};
  names.lists[3] = std::vector<std::string>{name(64, '\x82'), name(1, 'e')};
  std::mt19937 random(11);
  RideTable rides;
  for (int i = 0; i < 3000; ++i) {
    RideRecord ride;
    ride.month = static_cast<int16_t>(random());
    ride.day = static_cast<int16_t>(static_cast<int>(random() % 600) - 300);
    ride.bike = static_cast<int16_t>(random() % 4);
    ride.start = static_cast<int16_t>(random() % 3);
    ride.destination = static_cast<int16_t>(random() % 3);
    ride.route = static_cast<int16_t>(random() % 3);
    ride.hours = static_cast<int16_t>(255 + random() % 3);
    ride.minutes = static_cast<int16_t>(random());
    // Any exponent: from a few tenths of 2^-128 to near 2^127.
    for (uint8_t& byte : ride.miles.bytes) byte = static_cast<uint8_t>(random());
    ride.miles.bytes[0] = static_cast<uint8_t>(1 + random() % 255);
    rides.slots.push_back(ride);
  }
  for (DistanceUnit unit : {DistanceUnit::Miles, DistanceUnit::Kilometres}) {
    size_t pieces = 0;
    std::string csv;
    WriteRidesAsCsv(
        rides, names,
        [&](std::string_view piece) {
          ++pieces;
          csv.append(piece);
        },
        unit);
    EXPECT_GT(pieces, 2U);
    EXPECT_TRUE(csv == PlainCsv(rides, names, unit));
  }
}

}  // namespace
}  // namespace spokepad
