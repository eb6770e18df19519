// Any bytes as a ride file: either the short-record run-time error, or a
// table that writes back to the same bytes and can be sorted and listed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/runtime_error.h"
#include "rides/ride_chooser.h"
#include "rides/ride_file.h"

using namespace spokepad;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RideTable table;
  try {
    table = DecodeRideFile(bytes);
  } catch (const RuntimeError& e) {
    if (e.code() != rte::kDiskRead || size % kRideRecordSize == 0) std::abort();
    return 0;
  }
  if (size % kRideRecordSize != 0) std::abort();
  if (EncodeRideFile(table) != bytes) std::abort();
  if (table.rideCount() > 0) {
    // Without its first ride, the table writes the bytes after the first record.
    RideTable rest = table;
    rest.slots.erase(rest.slots.begin());
    if (EncodeRideFile(rest) != bytes.substr(kRideRecordSize)) std::abort();
  }
  for (const RideRecord& ride : table.slots) {
    if (RideLineText(ride).size() > 20) std::abort();
    // A stored value converts back to the same bytes.
    if (ride.miles.bytes[0] != 0 && Real48::FromDouble(ride.miles.ToLongDouble()) != ride.miles)
      std::abort();
  }
  SortRidesByDate(table);
  for (int i = 1; i < table.rideCount(); ++i) {
    const RideRecord& a = table.Slot(i);
    const RideRecord& b = table.Slot(i + 1);
    if (a.month * 100 + a.day > b.month * 100 + b.day) std::abort();
  }
  return 0;
}
