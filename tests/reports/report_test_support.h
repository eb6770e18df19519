// Diaries for the report tests: rides written to RIDEDATA.SP, and keys that
// pick an entry from a pick list.
#pragma once
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "rides/real48.h"
#include "rides/ride_record.h"
#include "support/ride_maker.h"
#include "support/test_rig.h"

namespace spokepad::test {

inline void WriteDiary(const TestRig& rig, const std::vector<RideFields>& rides) {
  std::string bytes;
  for (const RideFields& fields : rides) {
    auto record = MakeRide(fields).ToBytes();
    bytes.append(record.begin(), record.end());
  }
  rig.WriteFile("RIDEDATA.SP", bytes);
}

// Moves the highlight from the first item to `index` and takes it.
inline void PickEntry(ScriptedConsole& console, int index) {
  for (int i = 1; i < index; ++i) console.Key(keys::kDown);
  console.Key(keys::kEnter);
}

// The screens the program showed while it waited for keys, which held `text`
// in `row`.
inline std::vector<CellScreen> ScreensShowing(const ScriptedConsole& console, int row,
                                              const std::string& text) {
  std::vector<CellScreen> found;
  for (const CellScreen& s : console.screensAtEvents)
    if (s.RowText(row).find(text) != std::string::npos) found.push_back(s);
  return found;
}

}  // namespace spokepad::test
