// The end of a printed line of the text report: the names of the ride's
// start, destination, route and bike, each padded to its column. A diary
// holds few distinct ones, so a long report makes the text of each once.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/text_report_names.h"
#include "rides/ride_record.h"

namespace spokepad {

// The names a printed line carries, already looked up (empty when unknown).
struct PrintedNames {
  std::string_view start, destination, route, bike;
};

// The names as the printed line ends with them, the space before them included.
std::string PrintedNamesText(const PrintedNames& names);

// The names' text of a ride and whether it is printable ASCII alone (and so
// its own UTF-8).
struct NamesText {
  std::string_view text;
  bool printableAscii = true;
};

class PrintedNamesTexts {
 public:
  // The lists `names` refers to must outlive the texts.
  explicit PrintedNamesTexts(const TextReportNames& names);

  // The text of the ride's names; valid until the next call.
  NamesText TextOf(const RideRecord& ride);

  // The first kMostHeld distinct choices of names are kept; the text of any
  // other is made each time, so that a file of random bytes costs no more
  // memory than a diary does.
  static constexpr size_t kMostHeld = size_t{1} << 14;

 private:
  NamesText Made(const RideRecord& ride, std::string& text) const;

  // Open addressing over twice as many slots as choices kept: each slot the
  // place of a kept text plus one, or 0 when free.
  static constexpr size_t kSlots = 2 * kMostHeld;

  TextReportNames names_;  // the lists themselves are held by the caller
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> places_;
  std::vector<std::string> texts_;
  std::vector<bool> printable_;
  std::string unheld_;  // the last text not kept
};

}  // namespace spokepad
