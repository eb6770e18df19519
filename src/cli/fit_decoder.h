// FIT activity files, decoded after the published FIT protocol: the file
// header and its CRC, definition and data messages in either byte order,
// compressed-timestamp headers, the base types' invalid values, developer
// fields skipped by their size, several FIT files back to back. Of the
// messages, file_id, session, lap, record and activity are read; one
// activity is made of each session.
#pragma once
#include <cstdint>
#include <string_view>

#include "cli/activity.h"

namespace spokepad {

// Seconds from 1970-01-01 to the FIT epoch, 1989-12-31 00:00 UTC.
inline constexpr int64_t kFitEpoch = 631065600;

// The activities of a FIT file; a problem's place is a byte offset.
ActivityFile DecodeFit(std::string_view bytes);

// The FIT CRC-16 of bytes, continuing from `crc`.
uint16_t FitCrc(std::string_view bytes, uint16_t crc = 0);

}  // namespace spokepad
